# Compiles every source of the conversion rules with a plain compiler call, no build system flags
# and no library but the standard one, and links them with a tiny program. EMULATOR runs the
# program where it is built for another platform; LINK_FLAGS are the build's own linker flags
# (-static for the cross builds, whose programs run without the target's runtime libraries).
# SPDX-License-Identifier: MIT
file(GLOB sources ${ROOT}/conversion/*.cpp)
file(MAKE_DIRECTORY ${OUT})
file(WRITE ${OUT}/probe.cpp
  "#include \"conversion/temperature.h\"\n#include \"conversion/distance.h\"\n"
  "int main() { return nebokal::CalculateTemperature(\"0\", 1, '.').texts[1] == \"273.00\" &&\n"
  "  nebokal::CalculateDistance(\"1\", 3, '.').texts[0] == \"3.08000E+13\" ? 0 : 1; }\n")
# The headers are included as "conversion/<name>.h": an include folder that holds the core alone.
if(NOT EXISTS ${OUT}/include/conversion)
  file(MAKE_DIRECTORY ${OUT}/include)
  file(CREATE_LINK ${ROOT}/conversion ${OUT}/include/conversion SYMBOLIC)
endif()
separate_arguments(link_flags UNIX_COMMAND "${LINK_FLAGS}")
execute_process(COMMAND ${CXX} -std=c++20 -I${OUT}/include ${sources} ${OUT}/probe.cpp
                        ${link_flags} -o ${OUT}/probe.exe
                RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the conversion sources do not build alone")
endif()
execute_process(COMMAND ${EMULATOR} ${OUT}/probe.exe RESULT_VARIABLE ran)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the conversion sources built alone give wrong results")
endif()
