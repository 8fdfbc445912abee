# cmake -DSOURCE=page.1.scd -DOUTPUT=page.1.gz -DPROJECT_VERSION=… -DEPOCH=…
#       -DSCDOC=… -DGZIP=… -P MakeManPage.cmake
# The version goes into the page's footer and the release day into its date,
# so that the same sources always give the same bytes.
get_filename_component(dir "${OUTPUT}" DIRECTORY)
get_filename_component(name "${OUTPUT}" NAME_WLE)
file(MAKE_DIRECTORY "${dir}")
configure_file("${SOURCE}" "${dir}/${name}.scd" @ONLY)
set(ENV{SOURCE_DATE_EPOCH} "${EPOCH}")
execute_process(COMMAND "${SCDOC}" INPUT_FILE "${dir}/${name}.scd" OUTPUT_FILE "${dir}/${name}"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE "${dir}/${name}")
  message(FATAL_ERROR "scdoc failed on ${SOURCE}")
endif()
execute_process(COMMAND "${GZIP}" -9 -n -c "${dir}/${name}" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "gzip failed on ${dir}/${name}")
endif()
