# One libFuzzer program per harness: build/fuzz/bin/fuzz_<harness>.
include(${CMAKE_CURRENT_LIST_DIR}/harnesses.cmake)
foreach(h ${ZEMLO_FUZZ_HARNESSES})
  add_executable(fuzz_${h} ${CMAKE_CURRENT_LIST_DIR}/fuzz_entry.cpp ${CMAKE_CURRENT_LIST_DIR}/harness_fixture.cpp)
  target_include_directories(fuzz_${h} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(fuzz_${h} PRIVATE ZEMLO_FUZZ_HARNESS="${h}" ZEMLO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_link_libraries(fuzz_${h} PRIVATE zemlocore)
  target_link_options(fuzz_${h} PRIVATE -fsanitize=fuzzer)
endforeach()
