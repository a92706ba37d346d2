// A helper program of the tests (tools/) started as another process, so that its
// windows are another program's; ended with the object.
#pragma once

#include <string>

namespace wine_test {

class HelperProcess {
public:
    // The program of this file name beside the test program; with noAccess, under a
    // security descriptor that lets nobody open it, not even to ask its path.
    explicit HelperProcess(const std::wstring& fileName, bool noAccess = false);
    ~HelperProcess();
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    unsigned long processId() const { return processId_; }
    unsigned long threadId() const { return threadId_; }
    const std::wstring path;

private:
    void* process_ = nullptr;
    void* thread_ = nullptr;
    unsigned long processId_ = 0;
    unsigned long threadId_ = 0;
};

}  // namespace wine_test
