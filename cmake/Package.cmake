# A Debian package of what cmake/Install.cmake installs: `cpack -G DEB` in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME walkabout)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Walkabout developers")
set(WALKABOUT_MAINTAINER "The Walkabout developers <walkabout@example.org>"
    CACHE STRING "Maintainer line of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${WALKABOUT_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop manager of a step-counting wrist watch")
# The summary above is the first line; this is the long part below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Walkabout collects the steps of a step-counting wrist watch plugged in over USB
and keeps every minute's count. It shows month, week and day reports with a step
curve, a sleep analysis, two goals and the career totals, exports CSV files, and
sets the watch's clock, alarms and display. It speaks eight languages.
.
walkabout-cli does the same without a window, for scripts and cron jobs. A udev
rule gives the user at the seat, and the group plugdev, access to the watch.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# A package carries no debugging information; it would make it several times larger.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The libraries the programs link come from dpkg-shlibdeps; what Qt loads at run time as plugins
# does not show there and is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(WALKABOUT_WITH_UI)
    # The platform plugins (xcb, offscreen) and the SVG image-format plugin. libqt6svg6 also comes
    # from the linked QtSvg, but the plugin must stay even if the program stops linking it.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
    # Wayland sessions, Qt's own dialogs in the program's language, and fonts with the metrics
    # and scripts the program's texts are laid out for.
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n, fonts-liberation2, \
fonts-wqy-zenhei, fonts-ipafont-gothic")
endif()

include(CPack)
