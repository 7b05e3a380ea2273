// The desktop's font configuration, read ahead of Qt on a second thread.
//
// The first text a program measures makes fontconfig read its configuration and its font caches:
// about a third of the instructions the launcher takes to appear. Begun before the application
// object, that reading runs on another processor while Qt loads its platform plugin and connects
// to the display, which it does not need. It does not choose or load any font, and it changes
// nothing Qt would find: fontconfig reads the same files for the same environment either way.
// Where Qt draws text without fontconfig (Windows), or the fontconfig it uses is not loaded, the
// reader does nothing.
//
//     FontConfigurationReader fonts;  // before the application object
//     Application application(argc, argv);
//     fonts.Wait();                   // before the first text is measured
// SPDX-License-Identifier: MIT
#pragma once

#include <thread>

namespace nebokal::platform {

class FontConfigurationReader {
  public:
    // Begins reading, when there is anything to read.
    FontConfigurationReader();
    // Waits for the reading.
    ~FontConfigurationReader();

    FontConfigurationReader(const FontConfigurationReader&) = delete;
    FontConfigurationReader& operator=(const FontConfigurationReader&) = delete;

    // Returns once the configuration is read (at once if there was nothing to read). Until then
    // fontconfig would read it a second time if asked, so call this before the first text is
    // measured.
    void Wait();

    // Whether a reading was begun: on Linux, with the fontconfig that Qt uses.
    bool Began() const { return began_; }

  private:
    std::thread reading_;
    bool began_ = false;
};

}  // namespace nebokal::platform
