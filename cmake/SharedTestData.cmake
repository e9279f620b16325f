# GEDCOM files written by other programs, and the generator of synthetic ones, live outside the
# repository beside it. Tests that need them skip, and benchmarks run on the files named on their
# command line, when they are absent.
set(ORVELIN_GEDCOM_SAMPLES "" CACHE PATH "Folder of GEDCOM sample files (samples/, torture/)")
set(ORVELIN_GEN_GEDCOM "" CACHE FILEPATH "Generator of synthetic GEDCOM files")
foreach(shared "${CMAKE_SOURCE_DIR}/../shared" "${CMAKE_SOURCE_DIR}/../../shared")
  if(NOT ORVELIN_GEDCOM_SAMPLES AND EXISTS "${shared}/testdata/gedcom")
    get_filename_component(ORVELIN_GEDCOM_SAMPLES "${shared}/testdata/gedcom" ABSOLUTE)
  endif()
  if(NOT ORVELIN_GEN_GEDCOM AND EXISTS "${shared}/tools/gen-gedcom")
    get_filename_component(ORVELIN_GEN_GEDCOM "${shared}/tools/gen-gedcom" ABSOLUTE)
  endif()
endforeach()
