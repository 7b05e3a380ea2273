# Cross build for one of Debian's architectures against that architecture's own Debian packages
# (Qt, MPFR, the C library), unpacked into a folder that stands for a system of that architecture
# (scripts/target_system.sh makes it): the compilers take that folder as their system root, so
# the program is compiled and linked as on such a system, and its Debian package depends on what
# Debian ships there. The caller gives NEBOKAL_DEBIAN_ARCH (Debian's name: arm64, armhf, ...) and
# NEBOKAL_TARGET_SYSTEM (the folder, whose root/ is the system's root); the "debian-package"
# preset takes both from the environment. The GNU triple, multiarch folder and processor are
# Debian's own, from dpkg-architecture; the compilers are Debian's cross compilers for the triple,
# and Qt's tools (moc, uic, rcc, lrelease) the build machine's.
# SPDX-License-Identifier: MIT
set(CMAKE_SYSTEM_NAME Linux)
# try_compile projects read this file again; they get both through this list.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES NEBOKAL_DEBIAN_ARCH NEBOKAL_TARGET_SYSTEM)
if(NOT NEBOKAL_DEBIAN_ARCH OR NOT IS_DIRECTORY "${NEBOKAL_TARGET_SYSTEM}/root")
  message(FATAL_ERROR "Give NEBOKAL_DEBIAN_ARCH (now '${NEBOKAL_DEBIAN_ARCH}') and "
    "NEBOKAL_TARGET_SYSTEM, a folder with the system's root in root/ (now "
    "'${NEBOKAL_TARGET_SYSTEM}'): scripts/packages.sh sets both.")
endif()

# Usage: debian_architecture(VARIABLE NAME): VARIABLE set to dpkg-architecture's NAME for the
# target architecture.
function(debian_architecture variable name)
  execute_process(COMMAND dpkg-architecture -a${NEBOKAL_DEBIAN_ARCH} -q${name}
    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
  set(${variable} ${value} PARENT_SCOPE)
endfunction()
debian_architecture(triple DEB_HOST_GNU_TYPE)
debian_architecture(multiarch DEB_HOST_MULTIARCH)
debian_architecture(CMAKE_SYSTEM_PROCESSOR DEB_HOST_GNU_CPU)
execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
  OUTPUT_VARIABLE build_multiarch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)
set(CMAKE_SYSROOT ${NEBOKAL_TARGET_SYSTEM}/root)
set(CMAKE_LIBRARY_ARCHITECTURE ${multiarch})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR}
    ${CMAKE_SYSROOT}/usr/lib/${multiarch}/pkgconfig:${CMAKE_SYSROOT}/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${CMAKE_SYSROOT})
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${build_multiarch}/cmake)
# Read-only relocations, which Debian's own packages have on every architecture (dpkg-buildflags'
# default hardening): the linker does it by itself on most, not on mips64el.
set(CMAKE_EXE_LINKER_FLAGS_INIT -Wl,-z,relro)
