# The Windows packages, built with `cpack` from the install rules: a portable zip and an installer
# made by NSIS (Debian's `nsis` provides makensis). The installer puts the program under
# Program Files\Nebokal, adds a Start menu entry and an uninstaller, and with /S runs silently.
# Included by packaging.cmake for Windows builds; the Debian package is in packaging-debian.cmake.
# SPDX-License-Identifier: MIT
set(CPACK_PACKAGE_NAME Nebokal)
set(CPACK_PACKAGE_FILE_NAME nebokal-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Nebokal)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Nebokal)
set(CPACK_PACKAGE_EXECUTABLES nebokal Nebokal)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR ZIP NSIS)

set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME Nebokal)
set(CPACK_NSIS_PACKAGE_NAME Nebokal)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/nebokal.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/nebokal.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME ${CMAKE_INSTALL_BINDIR}\\\\nebokal.exe)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY ${CMAKE_INSTALL_BINDIR})
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
# A 64-bit installer, like the program: it then runs where only 64-bit Windows programs do (as
# under Debian's Wine without its 32-bit part).
# The installer gives the files it installs their staged time, which is the source's
# (cmake/reproducible.cmake); what it carries only for itself (its options page, its plugins) it
# keeps without a time, since the options page is written at packaging time.
set(CPACK_NSIS_DEFINES "Target amd64-unicode\nSetDateSave off")
set(CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS "SetDateSave on")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "SetDateSave off")
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
