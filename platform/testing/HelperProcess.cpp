/*
 * Starts a helper program from the test program's folder and keeps its process and thread handles
 * and ids; the destructor terminates the process and waits up to five seconds for it to end.
 */
#include "HelperProcess.h"

#include "platform/ui/Application.h"
#include "platform/Win32.h"

namespace wine_test {

HelperProcess::HelperProcess(const std::wstring& fileName, bool noAccess, const std::wstring& arguments)
    : path(folderPartOf(programPath()) + fileName)
{
    SECURITY_DESCRIPTOR descriptor;
    ACL none;
    InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
    // An empty DACL grants no access to anyone, whereas a null DACL would grant everyone full
    // access.
    InitializeAcl(&none, sizeof(none), ACL_REVISION);
    SetSecurityDescriptorDacl(&descriptor, TRUE, &none, FALSE);
    SECURITY_ATTRIBUTES attributes{sizeof(attributes), &descriptor, FALSE};
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    std::wstring command = L"\"" + path + L"\"";
    if (!arguments.empty()) command += L" " + arguments;
    // On failure the handles stay empty and the ids stay 0, so the destructor does nothing.
    if (!CreateProcessW(path.c_str(), command.data(), noAccess ? &attributes : nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &started))
        return;
    process_ = owners::KernelHandle(started.hProcess);
    thread_ = owners::KernelHandle(started.hThread);
    processId_ = started.dwProcessId;
    threadId_ = started.dwThreadId;
}

HelperProcess::~HelperProcess()
{
    if (!process_) return;
    TerminateProcess(process_.get(), 0);
    WaitForSingleObject(process_.get(), 5000);
}

}  // namespace wine_test
