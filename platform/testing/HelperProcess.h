// A helper program of the tests (tools/) started as another process, so that its
// windows are another program's; ended with the object.
#pragma once

#include <string>

#include "platform/Owners.h"
#include "platform/WindowsTypes.h"

namespace wine_test {

class HelperProcess {
public:
    // The program of this file name beside the test program; with noAccess, under a
    // security descriptor that lets nobody open it, not even to ask its path; arguments
    // follow the program's quoted path on its command line.
    explicit HelperProcess(const std::wstring& fileName, bool noAccess = false, const std::wstring& arguments = {});
    ~HelperProcess();
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    NativeId processId() const { return processId_; }
    NativeId threadId() const { return threadId_; }
    const std::wstring path;

private:
    owners::KernelHandle process_;
    owners::KernelHandle thread_;
    NativeId processId_ = 0;
    NativeId threadId_ = 0;
};

}  // namespace wine_test
