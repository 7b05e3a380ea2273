// The desktop's font configuration, read ahead of Qt on a second thread.
// SPDX-License-Identifier: MIT
#include "platform/font_configuration.h"

#include <system_error>

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace nebokal::platform {

namespace {

using ReadConfiguration = int (*)();

// fontconfig's own initialisation, from the copy of the library that Qt's text drawing uses,
// which is loaded with Qt: nothing is loaded here that Qt would not load.
ReadConfiguration FontconfigInit() {
#if defined(__linux__)
    void* library = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) {
        return nullptr;
    }
    auto* init = reinterpret_cast<ReadConfiguration>(dlsym(library, "FcInit"));
    // Only the reference this lookup took: Qt's keeps the library loaded.
    dlclose(library);
    return init;
#else
    return nullptr;
#endif
}

}  // namespace

FontConfigurationReader::FontConfigurationReader() {
    const ReadConfiguration init = FontconfigInit();
    if (init == nullptr) {
        return;
    }
    try {
        reading_ = std::thread(init);
        began_ = true;
    } catch (const std::system_error&) {
        // No thread to be had: Qt reads the configuration itself when it first needs it.
    }
}

FontConfigurationReader::~FontConfigurationReader() {
    Wait();
}

void FontConfigurationReader::Wait() {
    if (reading_.joinable()) {
        reading_.join();
    }
}

}  // namespace nebokal::platform
