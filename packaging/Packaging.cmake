# Installing the program as a desktop application: the binary, its menu entry,
# icons and AppStream metainfo on Linux; name, identifier, version and icon of
# the bundle on macOS; a Debian package through CPack.

include(GNUInstallDirs)

# The date of the release named by the project's version.
set(GOSPOSHLINA_RELEASE_DATE "2026-12-15")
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
endif()

# A tree added to another project leaves packaging to that project.
if(PROJECT_IS_TOP_LEVEL)
  set(CPACK_PACKAGE_NAME gosposhlina)
  set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
  set(CPACK_PACKAGE_VENDOR "${GOSPOSHLINA_PUBLISHER_NAME}")
  set(CPACK_PACKAGE_CONTACT "${GOSPOSHLINA_PACKAGE_CONTACT}")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "калькулятор государственной пошлины для обращения в суд")
  set(CPACK_PACKAGE_DESCRIPTION [=[
Считает государственную пошлину по цене иска для судов общей юрисдикции
и арбитражных судов, доплату или возврат при изменении цены иска
и пошлину по искам о защите прав потребителей. Программа gosposhlina-duty
считает пошлину за любое обращение в суд из командной строки, в том числе
для тысяч заявлений из файла CSV.]=])
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION misc)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${GOSPOSHLINA_PUBLISHER_SITE_RESOLVED}")
  # Dependencies come from the libraries the binary links, found by dpkg-shlibdeps.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Not linked, but the layout's widths are drawn for its Helvetica metrics.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation)
  include(CPack)
  if(UNIX AND NOT APPLE)
    set(GOSPOSHLINA_DEB_PACKAGE ON)
  endif()
endif()
