# What `cmake --install` puts where; debian/ packages it (scripts/package.sh).
# The program finds its files in <prefix>/share/tavir-quantitativ (see app/ProgramData).
include(GNUInstallDirs)
set(tavir_data_dir ${CMAKE_INSTALL_DATADIR}/tavir-quantitativ)

install(TARGETS tavir-quantitativ RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/help/tavir-quantitativ.htm
    ${PROJECT_SOURCE_DIR}/resources/xslt/reports/Diagramme.js
    DESTINATION ${tavir_data_dir})
# Chart.js stays the system's copy from libjs-chart.js; the data folder points at it.
install(CODE "file(CREATE_LINK ${TAVIR_CHART_JS}
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${tavir_data_dir}/chart.min.js\" SYMBOLIC)")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/help/bilder DESTINATION ${tavir_data_dir})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${tavir_data_dir}/examples)

install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/tavir-quantitativ.desktop
    ${PROJECT_SOURCE_DIR}/resources/desktop/tavir-quantitativ-ansicht.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/tavir-quantitativ.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/tavir-quantitativ.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo RENAME de.tavir.quantitativ.metainfo.xml)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/tavir-quantitativ.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/icons/hicolor/
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# The manual pages, compressed as Debian keeps them: English in man1, the German one in de/man1.
foreach(folder IN ITEMS man1 de/man1)
    set(man_source ${PROJECT_SOURCE_DIR}/resources/man/${folder}/tavir-quantitativ.1)
    set(man_page ${PROJECT_BINARY_DIR}/man/${folder}/tavir-quantitativ.1.gz)
    add_custom_command(OUTPUT ${man_page}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man/${folder}
        COMMAND gzip -9n -c ${man_source} > ${man_page}
        DEPENDS ${man_source} VERBATIM)
    list(APPEND man_pages ${man_page})
    install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/${folder})
endforeach()
add_custom_target(tavir_man_pages ALL DEPENDS ${man_pages})
