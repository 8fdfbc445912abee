# cmake -DSVG=... -DICNS=... -DRSVG_CONVERT=... -DICONUTIL=... -P MakeIcns.cmake
# Draws the iconset macOS asks for (each size at 1x and 2x) and packs it.
get_filename_component(out_dir "${ICNS}" DIRECTORY)
set(iconset "${out_dir}/gosposhlina.iconset")
file(REMOVE_RECURSE "${iconset}")
file(MAKE_DIRECTORY "${iconset}")
foreach(px 16 32 128 256 512)
  math(EXPR px2 "${px} * 2")
  foreach(pair "${px};icon_${px}x${px}.png" "${px2};icon_${px}x${px}@2x.png")
    list(GET pair 0 size)
    list(GET pair 1 name)
    execute_process(COMMAND "${RSVG_CONVERT}" --width ${size} --height ${size} --keep-aspect-ratio
                            --format png --output "${iconset}/${name}" "${SVG}"
                    RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "rsvg-convert failed on ${name}")
    endif()
  endforeach()
endforeach()
execute_process(COMMAND "${ICONUTIL}" --convert icns --output "${ICNS}" "${iconset}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "iconutil could not pack ${iconset}")
endif()
