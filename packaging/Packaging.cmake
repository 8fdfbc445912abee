# Installing the program as a desktop application: the binary, its menu entry,
# icons and AppStream metainfo on Linux; name, identifier, version and icon of
# the bundle on macOS; a Debian package through CPack.

include(GNUInstallDirs)

include(${CMAKE_CURRENT_LIST_DIR}/Release.cmake)
set(GOSPOSHLINA_ICON_SIZES 16 32 48 64 128 256 512)
set(GOSPOSHLINA_LOGO_SVG "${PROJECT_SOURCE_DIR}/resources/images/logo.svg")

install(TARGETS gosposhlina
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  BUNDLE DESTINATION .)
install(TARGETS gosposhlina-duty RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(APPLE)
  set_target_properties(gosposhlina PROPERTIES
    # The menu bar shows this name; macOS wants it shorter than 16 characters.
    MACOSX_BUNDLE_BUNDLE_NAME "Госпошлина"
    MACOSX_BUNDLE_GUI_IDENTIFIER "${GOSPOSHLINA_APP_ID}"
    MACOSX_BUNDLE_BUNDLE_VERSION "${PROJECT_VERSION}"
    MACOSX_BUNDLE_SHORT_VERSION_STRING "${PROJECT_VERSION}"
    MACOSX_BUNDLE_LONG_VERSION_STRING "${PROJECT_VERSION}"
    MACOSX_BUNDLE_COPYRIGHT "${GOSPOSHLINA_PUBLISHER_NAME}"
    MACOSX_BUNDLE_ICON_FILE gosposhlina.icns)
  find_program(GOSPOSHLINA_RSVG_CONVERT rsvg-convert REQUIRED)
  find_program(GOSPOSHLINA_ICONUTIL iconutil REQUIRED)
  set(icns "${CMAKE_CURRENT_BINARY_DIR}/gosposhlina.icns")
  add_custom_command(OUTPUT "${icns}"
    COMMAND ${CMAKE_COMMAND}
      -DSVG=${GOSPOSHLINA_LOGO_SVG} -DICNS=${icns}
      -DRSVG_CONVERT=${GOSPOSHLINA_RSVG_CONVERT} -DICONUTIL=${GOSPOSHLINA_ICONUTIL}
      -P "${CMAKE_CURRENT_LIST_DIR}/MakeIcns.cmake"
    DEPENDS "${GOSPOSHLINA_LOGO_SVG}" "${CMAKE_CURRENT_LIST_DIR}/MakeIcns.cmake"
    COMMENT "Drawing gosposhlina.icns from the logo"
    VERBATIM)
  target_sources(gosposhlina PRIVATE "${icns}")
  set_source_files_properties("${icns}" PROPERTIES MACOSX_PACKAGE_LOCATION Resources)
elseif(UNIX)
  set(gen "${CMAKE_CURRENT_BINARY_DIR}/packaging")
  configure_file("${CMAKE_CURRENT_LIST_DIR}/gosposhlina.desktop.in"
                 "${gen}/${GOSPOSHLINA_APP_ID}.desktop" @ONLY)
  configure_file("${CMAKE_CURRENT_LIST_DIR}/gosposhlina.metainfo.xml.in"
                 "${gen}/${GOSPOSHLINA_APP_ID}.metainfo.xml" @ONLY)
  install(FILES "${gen}/${GOSPOSHLINA_APP_ID}.desktop"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES "${gen}/${GOSPOSHLINA_APP_ID}.metainfo.xml"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(px IN LISTS GOSPOSHLINA_ICON_SIZES)
    install(FILES "${PROJECT_SOURCE_DIR}/resources/images/icon/logo-${px}.png"
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${px}x${px}/apps
            RENAME ${GOSPOSHLINA_APP_ID}.png)
  endforeach()
  install(FILES "${GOSPOSHLINA_LOGO_SVG}"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          RENAME ${GOSPOSHLINA_APP_ID}.svg)

  # The licence and the history where Debian looks for them: the copyright
  # file in the machine-readable format, the changelog gzipped with no name
  # or time inside, so that the same sources give the same bytes.
  configure_file("${CMAKE_CURRENT_LIST_DIR}/copyright.in" "${gen}/copyright" @ONLY)
  configure_file("${CMAKE_CURRENT_LIST_DIR}/changelog.in" "${gen}/changelog" @ONLY)
  find_program(GOSPOSHLINA_GZIP gzip REQUIRED)
  add_custom_command(OUTPUT "${gen}/changelog.gz"
    COMMAND "${GOSPOSHLINA_GZIP}" -9 -n -f -k "${gen}/changelog"
    DEPENDS "${gen}/changelog"
    COMMENT "Compressing the changelog"
    VERBATIM)
  add_custom_target(changelog ALL DEPENDS "${gen}/changelog.gz")
  install(FILES "${gen}/copyright" "${gen}/changelog.gz" DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# A tree added to another project leaves packaging to that project.
if(PROJECT_IS_TOP_LEVEL)
  set(CPACK_PACKAGE_NAME gosposhlina)
  set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
  set(CPACK_PACKAGE_VENDOR "${GOSPOSHLINA_PUBLISHER_NAME}")
  set(CPACK_PACKAGE_CONTACT "${GOSPOSHLINA_PACKAGE_CONTACT}")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "калькулятор государственной пошлины для обращения в суд")
  # lintian compares the synopsis and the description's first line by their
  # Latin letters and digits alone, and Cyrillic lines have none: that first
  # line names the law's date, which also tells the two apart for a reader.
  set(CPACK_PACKAGE_DESCRIPTION [=[
Считает по ставкам с 09.09.2024 (Федеральный закон от 08.08.2024 № 259-ФЗ)
государственную пошлину для судов общей юрисдикции и арбитражных судов:
по цене иска и за любое другое обращение в суд, по нескольким требованиям
одного заявления, с льготами, доплату или возврат. Окно gosposhlina
показывает норму и расчёт и копирует предложение для текста иска; программа
gosposhlina-duty считает то же из командной строки, в том числе для тысяч
заявлений из таблицы CSV.]=])
  # lintian finds no error and no warning in the package. Its informational
  # tags that stay belong to building with CMake and CPack rather than with
  # Debian's helpers:
  # - binary-has-unneeded-section .comment: CPack strips with plain strip,
  #   which keeps the compiler's note; dh_strip would drop it;
  # - hardening-no-bindnow, hardening-no-fortify-functions: -z now and
  #   _FORTIFY_SOURCE are what dpkg-buildflags adds to a package built by
  #   dpkg-buildpackage; this build keeps the compiler's own defaults, which
  #   the benchmarks measure;
  # - spelling-error-in-binary «tage»: four bytes of machine code that
  #   compares an argument with «--stage», not a word of the program.
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION misc)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${GOSPOSHLINA_PUBLISHER_SITE_RESOLVED}")
  # Dependencies come from the libraries the binary links, found by dpkg-shlibdeps.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Not linked, but loaded at start: the toolkit's own words (file and print
  # dialogs, message box buttons, context menus) in Russian.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-translations-l10n)
  # Not linked, but the layout's widths are drawn for its Helvetica metrics.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation)
  include(CPack)
  if(UNIX AND NOT APPLE)
    set(GOSPOSHLINA_DEB_PACKAGE ON)
  endif()
endif()
