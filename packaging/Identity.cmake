# Who publishes this build and under which name the desktop knows it. Packagers
# set these cache variables; the defaults point at nothing a stranger could own.

set(GOSPOSHLINA_PUBLISHER_NAME "Госпошлина: калькулятор" CACHE STRING
    "Publisher name shown as the link text in the About window and the navigation panel")
set(GOSPOSHLINA_PUBLISHER_SITE "" CACHE STRING
    "Publisher site opened by those links; empty: the project's repository page when the source tree's git remote names one, else https://example.org/")
set(GOSPOSHLINA_APP_ID "org.example.gosposhlina" CACHE STRING
    "Reverse-DNS id of the desktop entry, icons and AppStream metainfo; use a domain the publisher owns")
set(GOSPOSHLINA_SCREENSHOT_URL "" CACHE STRING
    "Address of the screenshot named in the AppStream metainfo; empty: screenshot.png at the publisher site")
set(GOSPOSHLINA_PACKAGE_CONTACT "Госпошлина: калькулятор <maintainers@example.org>" CACHE STRING
    "Maintainer of the Debian package, as \"Name <address>\"")

# The first builds opened a domain nobody here owns; a build folder configured
# back then still holds it in its cache.
if(GOSPOSHLINA_PUBLISHER_SITE STREQUAL "https://gosposhlina-calc.ru/")
  set(GOSPOSHLINA_PUBLISHER_SITE "" CACHE STRING "" FORCE)
endif()

# The web page of the repository this tree was cloned from, if the remote is
# one a browser can open: https as it stands, ssh only on the well-known forges.
function(gosposhlina_repository_page out)
  set(${out} "" PARENT_SCOPE)
  find_package(Git QUIET)
  if(NOT GIT_FOUND OR NOT EXISTS "${PROJECT_SOURCE_DIR}/.git")
    return()
  endif()
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${PROJECT_SOURCE_DIR}" config --get remote.origin.url
                  OUTPUT_VARIABLE remote OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE rc ERROR_QUIET)
  if(NOT rc EQUAL 0)
    return()
  endif()
  set(forges "github\\.com|gitlab\\.com|codeberg\\.org|bitbucket\\.org")
  if(remote MATCHES "^https://([^/@]+@)?([^/]+)/(.+)$")
    set(host "${CMAKE_MATCH_2}")
    set(path "${CMAKE_MATCH_3}")
  elseif(remote MATCHES "^(ssh://)?git@(${forges})[:/](.+)$")
    set(host "${CMAKE_MATCH_2}")
    set(path "${CMAKE_MATCH_3}")
  else()
    return()
  endif()
  string(REGEX REPLACE "/+$" "" path "${path}")
  string(REGEX REPLACE "\\.git$" "" path "${path}")
  if(path STREQUAL "")
    return()
  endif()
  set(${out} "https://${host}/${path}" PARENT_SCOPE)
endfunction()

set(GOSPOSHLINA_PUBLISHER_SITE_RESOLVED "${GOSPOSHLINA_PUBLISHER_SITE}")
if(GOSPOSHLINA_PUBLISHER_SITE_RESOLVED STREQUAL "")
  gosposhlina_repository_page(GOSPOSHLINA_PUBLISHER_SITE_RESOLVED)
endif()
if(GOSPOSHLINA_PUBLISHER_SITE_RESOLVED STREQUAL "")
  # Reserved for examples (RFC 2606): it cannot be registered by anyone.
  set(GOSPOSHLINA_PUBLISHER_SITE_RESOLVED "https://example.org/")
  message(STATUS "Publisher site: ${GOSPOSHLINA_PUBLISHER_SITE_RESOLVED} (set GOSPOSHLINA_PUBLISHER_SITE for a release)")
endif()

set(GOSPOSHLINA_SCREENSHOT_URL_RESOLVED "${GOSPOSHLINA_SCREENSHOT_URL}")
if(GOSPOSHLINA_SCREENSHOT_URL_RESOLVED STREQUAL "")
  string(REGEX REPLACE "/+$" "" site "${GOSPOSHLINA_PUBLISHER_SITE_RESOLVED}")
  set(GOSPOSHLINA_SCREENSHOT_URL_RESOLVED "${site}/screenshot.png")
endif()

if(NOT GOSPOSHLINA_APP_ID MATCHES "^[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)+$")
  message(FATAL_ERROR "GOSPOSHLINA_APP_ID must be a reverse-DNS name such as org.example.gosposhlina")
endif()
