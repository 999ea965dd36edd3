# What `cmake --install` and the package put on a system: the two programs and what a Linux
# desktop needs to show, document, complete and reach the watch.
include(GNUInstallDirs)

# One reverse-DNS name ties the desktop entry, the icon and the AppStream data together.
set(WALKABOUT_APP_ID io.github.walkabout.Walkabout)
set(WALKABOUT_DIST ${CMAKE_SOURCE_DIR}/dist)

install(TARGETS walkabout-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# udev and systemd read their files under /usr/lib whatever the machine's multiarch library
# folder is, so these are not under CMAKE_INSTALL_LIBDIR.
install(FILES ${WALKABOUT_DIST}/udev/70-walkabout.rules DESTINATION lib/udev/rules.d)
install(FILES ${WALKABOUT_DIST}/modules-load/walkabout.conf DESTINATION lib/modules-load.d)
install(FILES ${WALKABOUT_DIST}/completion/walkabout-cli.bash
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME walkabout-cli)

# Manual pages, from scdoc sources, dated by the newest release in the AppStream data so that a
# rebuild gives the same pages. They are compressed as Debian installs them.
set(WALKABOUT_MAN_PAGES walkabout-cli)
if(WALKABOUT_WITH_UI)
    list(APPEND WALKABOUT_MAN_PAGES walkabout)
endif()
find_program(SCDOC scdoc)
if(SCDOC)
    file(STRINGS ${WALKABOUT_DIST}/${WALKABOUT_APP_ID}.metainfo.xml release_line
        REGEX "<release " LIMIT_COUNT 1)
    string(REGEX MATCH "date=\"([0-9-]+)\"" _ "${release_line}")
    execute_process(COMMAND date -u -d "${CMAKE_MATCH_1}" +%s
        OUTPUT_VARIABLE man_epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT man_epoch MATCHES "^[0-9]+$")
        message(FATAL_ERROR "No release date in the AppStream data to date the manual pages")
    endif()
    set(man_outputs)
    foreach(page ${WALKABOUT_MAN_PAGES})
        set(in ${WALKABOUT_DIST}/man/${page}.1.scd)
        set(out ${CMAKE_BINARY_DIR}/man/${page}.1)
        add_custom_command(OUTPUT ${out}.gz
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
            COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${man_epoch}
                sh -c "\"$0\" < \"$1\" > \"$2\"" ${SCDOC} ${in} ${out}
            COMMAND gzip -9nf ${out}
            DEPENDS ${in} ${WALKABOUT_DIST}/${WALKABOUT_APP_ID}.metainfo.xml
            COMMENT "Writing the manual page ${page}(1)"
            VERBATIM)
        list(APPEND man_outputs ${out}.gz)
    endforeach()
    add_custom_target(walkabout-man ALL DEPENDS ${man_outputs})
    install(FILES ${man_outputs} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
    message(WARNING "scdoc not found: the manual pages are neither built nor installed")
endif()

if(WALKABOUT_WITH_UI)
    install(TARGETS walkabout RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${WALKABOUT_DIST}/${WALKABOUT_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${WALKABOUT_DIST}/${WALKABOUT_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

    # Icon themes want fixed-size PNGs beside the SVG. They are drawn from the SVG at build time
    # by a small Qt tool, so they never drift from it and no converter package is needed.
    set(icon_svg ${CMAKE_SOURCE_DIR}/resources/walkabout.svg)
    set(icon_dir ${CMAKE_BINARY_DIR}/icons)
    add_executable(render-icon ${WALKABOUT_DIST}/tools/RenderIcon.cpp)
    target_link_libraries(render-icon PRIVATE Qt6::Gui Qt6::Svg)
    set(icon_args)
    set(icon_outputs)
    foreach(side 16 24 32 48 64 128 256)
        set(png ${icon_dir}/${side}x${side}/${WALKABOUT_APP_ID}.png)
        list(APPEND icon_args ${side} ${png})
        list(APPEND icon_outputs ${png})
        install(FILES ${png}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${side}x${side}/apps)
    endforeach()
    set(icon_folders ${icon_outputs})
    list(TRANSFORM icon_folders REPLACE "/[^/]*$" "")
    add_custom_command(OUTPUT ${icon_outputs}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_folders}
        COMMAND render-icon ${icon_svg} ${icon_args}
        DEPENDS render-icon ${icon_svg}
        COMMENT "Drawing the program icon as PNG"
        VERBATIM)
    add_custom_target(walkabout-icons ALL DEPENDS ${icon_outputs})
    install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${WALKABOUT_APP_ID}.svg)
endif()
