// Prints what Windows reads from the application manifest of a program as it starts it: the
// density awareness (dpiAware, dpiAwareness) and the versions of Windows the program declares it
// knows (supportedOS), one NAME=VALUE a line.
//   manifest_info FILE
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

void printSetting(HANDLE context, const wchar_t* nameSpace, const char* name, const wchar_t* wide) {
    wchar_t value[256] = {};
    SIZE_T written = 0;
    if (QueryActCtxSettingsW(0, context, nameSpace, wide, value, 256, &written)) {
        std::printf("%s=%ls\n", name, value);
    }
}

// Windows 10 added MaxVersionTested to each element of the list, which moves the list to a
// boundary of eight bytes; the size of the answer tells which layout this Windows gives.
void printSupportedOs(HANDLE context) {
    SIZE_T needed = 0;
    QueryActCtxW(0, context, nullptr, CompatibilityInformationInActivationContext, nullptr, 0,
                 &needed);
    std::vector<unsigned char> buffer(needed + sizeof(DWORD));
    if (needed < sizeof(DWORD) ||
        !QueryActCtxW(0, context, nullptr, CompatibilityInformationInActivationContext,
                      buffer.data(), buffer.size(), &needed)) {
        return;
    }
    DWORD count = 0;
    std::memcpy(&count, buffer.data(), sizeof count);
    std::size_t first = 4, stride = 20;
    if (count > 0 && needed == 8 + count * 32) {
        first = 8;
        stride = 32;
    }
    for (DWORD i = 0; i < count && first + (i + 1) * stride <= needed; ++i) {
        GUID id;
        ACTCTX_COMPATIBILITY_ELEMENT_TYPE type;
        std::memcpy(&id, buffer.data() + first + i * stride, sizeof id);
        std::memcpy(&type, buffer.data() + first + i * stride + sizeof id, sizeof type);
        if (type == ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS) {
            std::printf("supportedOS={%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}\n",
                        id.Data1, id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2],
                        id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
        }
    }
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: manifest_info FILE\n", stderr);
        return 2;
    }
    ACTCTXW request = {};
    request.cbSize = sizeof request;
    // The manifest Windows reads as it starts a program: resource 1 of type RT_MANIFEST.
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = argv[1];
    request.lpResourceName = MAKEINTRESOURCEW(1);
    HANDLE context = CreateActCtxW(&request);
    if (context == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "no application manifest (error %lu)\n", GetLastError());
        return 1;
    }
    printSetting(context, nullptr, "dpiAware", L"dpiAware");
    printSetting(context, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", "dpiAwareness",
                 L"dpiAwareness");
    printSupportedOs(context);
    ReleaseActCtx(context);
    return 0;
}
