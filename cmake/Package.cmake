# What `cmake --install` puts where, and the Debian package that carries it (`cpack -G DEB`).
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

# The manual page, compressed as Debian keeps them.
set(man_page ${PROJECT_BINARY_DIR}/tavir-quantitativ.1.gz)
add_custom_command(OUTPUT ${man_page}
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/resources/man/tavir-quantitativ.1 > ${man_page}
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/man/tavir-quantitativ.1 VERBATIM)
add_custom_target(tavir_man_page ALL DEPENDS ${man_page})
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavir-quantitativ)
set(CPACK_PACKAGE_VENDOR TAVIR)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Jahresberichte quantitativer Messdaten erfassen, prüfen und austauschen")
set(CPACK_PACKAGE_DESCRIPTION
    "Der Betreiber einer Wasserversorgungsanlage erfasst damit den Jahresbericht seiner\n\
quantitativen Messdaten, prüft ihn, exportiert ihn als Schnittstellendatei für die\n\
Wasserbehörde und zeigt und druckt Reports und Diagramme.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# As Debian ships programs: without their debugging symbols.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "TAVIR quantitativ <tavir-quantitativ@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The libraries it links are worked out by dpkg-shlibdeps; these it loads or names at run time:
# Chart.js, the pages' fonts, the icon and platform plugins, the browser component's helper.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libjs-chart.js, fonts-liberation2, fonts-dejavu-core, libqt6svg6, qt6-qpa-plugins, libqt6webenginecore6-bin")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
