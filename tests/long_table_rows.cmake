# The rows of a program's long numeric tables that the sanitizer tree runs,
# read by ctest (see zemlo_discover_tests in CMakeLists.txt); each chosen row
# becomes a ctest entry of its own, named as in the release tree.
#
# A table's rows are named by what they hold, one part after another (the
# growth law, the loading, the method, the target, the geometry, a switch:
# "Paris_Neglect__spectrum__Rev____Rev___Blk_Repet_"). The rows chosen of
# each table are few (a greedy cover) and, taken together, hold every word
# and every part of every row's name of that table and each of its tests:
# each law, loading, method, target, geometry and switch that a table holds
# runs at least once under the sanitizers. The choice is made again whenever the program is built anew,
# so a row or a table added needs nothing here.
#
# Set by the caller: program (the test program's path), filter (the gtest
# pattern of the tables' rows), rows_file (where the choice is kept), timeout
# and cost (of each entry).

# Within a function: what it sets stays its own, whichever program's rows
# ctest read before.
function(zemlo_long_table_rows program filter rows_file timeout cost)
  if(NOT EXISTS "${program}")
    get_filename_component(missing "${program}" NAME)
    add_test("${missing}_NOT_BUILT" "${program}")
    return()
  endif()

  if(NOT EXISTS "${rows_file}" OR "${program}" IS_NEWER_THAN "${rows_file}" OR
     "${CMAKE_CURRENT_FUNCTION_LIST_FILE}" IS_NEWER_THAN "${rows_file}")
    execute_process(COMMAND "${program}" --gtest_list_tests "--gtest_filter=${filter}"
                    OUTPUT_VARIABLE listing RESULT_VARIABLE listed TIMEOUT 60)
    if(NOT listed EQUAL 0)
      message(FATAL_ERROR "${program} did not list its long tables' rows (${listed})")
    endif()
    # gtest lists a suite on a line of its own ("Instance/Suite."), then its
    # tests indented, a parameterised one with a comment on its parameter.
    string(REGEX REPLACE "  #[^\n]*" "" listing "${listing}")
    string(REPLACE ";" "," listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    set(rows)
    set(suite)
    set(index 0)
    foreach(line IN LISTS lines)
      if(line MATCHES "^([^ #]+\\.)$")
        set(suite "${CMAKE_MATCH_1}")
      elseif(NOT suite STREQUAL "" AND line MATCHES "^  ([^ ]+)")
        set(test "${CMAKE_MATCH_1}")
        set(row "${suite}${test}")
        # A row's parts: its suite and test (gtest's "Suite.Test" of
        # "Instance/Suite.Test/Row"), each word of its name and each of the
        # runs that double underscores set apart.
        set(parts "suite:${suite}")
        set(label "")
        if(test MATCHES "^([^/]+)/(.*)$")
          set(label "${CMAKE_MATCH_2}")
          set(test "${CMAKE_MATCH_1}")
        endif()
        list(APPEND parts "${suite}test:${test}")
        string(REGEX MATCHALL "[^_]+" words "${label}")
        foreach(w IN LISTS words)
          list(APPEND parts "${suite}word:${w}")
        endforeach()
        string(REGEX REPLACE "__+" ";" runs "${label}")
        foreach(r IN LISTS runs)
          string(REGEX REPLACE "^_+|_+$" "" r "${r}")
          if(NOT r STREQUAL "")
            list(APPEND parts "${suite}run:${r}")
          endif()
        endforeach()
        list(REMOVE_DUPLICATES parts)
        set(row_${index} "${row}")
        set(parts_${index} "${parts}")
        list(APPEND rows ${index})
        math(EXPR index "${index} + 1")
      endif()
    endforeach()
    # Greedy: the row that holds the most parts not yet held, the first of
    # equals, until every part is held.
    set(chosen)
    while(NOT rows STREQUAL "")
      set(best -1)
      set(best_new 0)
      set(useful)
      foreach(i IN LISTS rows)
        set(new 0)
        foreach(p IN LISTS parts_${i})
          if(NOT DEFINED "held_${p}")
            math(EXPR new "${new} + 1")
          endif()
        endforeach()
        if(new GREATER 0)
          list(APPEND useful ${i})
        endif()
        if(new GREATER best_new)
          set(best ${i})
          set(best_new ${new})
        endif()
      endforeach()
      if(best EQUAL -1)
        break()
      endif()
      foreach(p IN LISTS parts_${best})
        set("held_${p}" 1)
      endforeach()
      list(APPEND chosen "${row_${best}}")
      list(REMOVE_ITEM useful ${best})
      set(rows ${useful})
    endwhile()
    string(REPLACE ";" "\n" text "${chosen}")
    file(WRITE "${rows_file}" "${text}\n")
  endif()

  file(STRINGS "${rows_file}" chosen)
  foreach(row IN LISTS chosen)
    add_test("${row}" "${program}" "--gtest_filter=${row}")
    set_tests_properties("${row}" PROPERTIES TIMEOUT ${timeout} COST ${cost} LABELS "long_table;sampled_rows"
                         SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
  endforeach()
endfunction()

zemlo_long_table_rows("${program}" "${filter}" "${rows_file}" ${timeout} ${cost})
