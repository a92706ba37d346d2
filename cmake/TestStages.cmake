# The Windows tests run in stages: each stage is a Wine session of its own (an X server, a
# prefix and one wineserver; scripts/lib/stages.sh says what each stage is), set up by a
# CTest fixture before the stage's first test and taken down after its last. Every test
# of a stage carries the stage's name as its label and runs through scripts/in-stage.sh,
# which reads the session's state (its display, its prefix) and runs the test in it.
# Stages run side by side when CTest is given several jobs (scripts/test.sh gives them on
# four cores or more): each session lives in namespaces of its own, with a loopback
# device and a view of the test build of its own (scripts/lib/stage-namespace.sh), so
# the same programs with the same built-in loopback site never meet. What they cannot
# keep apart stays in order:
# - stages of one prefix follow one another, a stage's set-up after the take-down of the
#   one before it, since a prefix serves one session at a time;
# - the tests of one stage never run side by side (a lock on its prefix), since they share
#   its desktop, its pointer and its clipboard, and they keep their order;
# - no stage starts before the fuzz run and the release check have ended: both keep every
#   core busy, and the stages' tests wait on windows against time bounds.

set(TRELVIX_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/../scripts")
set(TRELVIX_BEFORE_STAGES fuzz/http_answer release/zip_sums_manifests_and_refusals)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${TRELVIX_SCRIPTS}/lib/stages.sh")

# trelvix_stage(NAME): the fixture of the stage NAME. Its prefix, which its tests lock,
# is the one scripts/lib/stages.sh gives the stage.
function(trelvix_stage name)
  execute_process(COMMAND bash -c "source \"$1\" && stage_settings \"$2\" && echo \"$stage_prefix\""
                          bash "${TRELVIX_SCRIPTS}/lib/stages.sh" ${name}
    OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR prefix STREQUAL "")
    message(FATAL_ERROR "scripts/lib/stages.sh names no stage ${name}")
  endif()
  add_test(NAME ${name}/set-up COMMAND bash "${TRELVIX_SCRIPTS}/stage.sh" up ${name})
  add_test(NAME ${name}/take-down COMMAND bash "${TRELVIX_SCRIPTS}/stage.sh" down ${name})
  set_tests_properties(${name}/set-up PROPERTIES FIXTURES_SETUP ${name} LABELS ${name}
    RESOURCE_LOCK ${prefix} TIMEOUT 300)
  set_tests_properties(${name}/take-down PROPERTIES FIXTURES_CLEANUP ${name} LABELS ${name}
    RESOURCE_LOCK ${prefix} TIMEOUT 120)
  # CTest orders only by the tests a run takes in: the stage alone (-L) waits for nothing.
  set(before ${TRELVIX_BEFORE_STAGES})
  get_property(last_down GLOBAL PROPERTY trelvix_last_down_of_${prefix})
  if(last_down)
    list(APPEND before ${last_down})
  endif()
  set_tests_properties(${name}/set-up PROPERTIES DEPENDS "${before}")
  set_property(GLOBAL PROPERTY trelvix_last_down_of_${prefix} ${name}/take-down)
  set_property(GLOBAL PROPERTY trelvix_stage_prefix_${name} ${prefix})
  set_property(GLOBAL APPEND PROPERTY trelvix_stages ${name})
endfunction()

# trelvix_stage_alone_last(NAME): the stage NAME is set up only after every other stage
# has been taken down, for a stage that must not share the cores with them. Called once
# every stage is defined.
function(trelvix_stage_alone_last name)
  get_test_property(${name}/set-up DEPENDS before)
  get_property(stages GLOBAL PROPERTY trelvix_stages)
  foreach(stage ${stages})
    if(NOT stage STREQUAL name)
      list(APPEND before ${stage}/take-down)
    endif()
  endforeach()
  set_tests_properties(${name}/set-up PROPERTIES DEPENDS "${before}")
endfunction()

# trelvix_stage_test(STAGE NAME COMMAND [ARG...]): the test STAGE/NAME, the command run in
# the stage's session (a program ending in .exe under Wine).
function(trelvix_stage_test stage name)
  get_property(prefix GLOBAL PROPERTY trelvix_stage_prefix_${stage})
  add_test(NAME ${stage}/${name} COMMAND bash "${TRELVIX_SCRIPTS}/in-stage.sh" ${stage} ${ARGN})
  set_tests_properties(${stage}/${name} PROPERTIES FIXTURES_REQUIRED ${stage} LABELS ${stage}
    RESOURCE_LOCK ${prefix} TIMEOUT 600)
  # With several jobs CTest would start the costliest first; the tests of a stage keep the
  # order they are written in, the one they run in on their own, since each leaves the
  # session (its pointer, its windows) to the next.
  get_property(previous GLOBAL PROPERTY trelvix_stage_last_test_${stage})
  if(previous)
    set_tests_properties(${stage}/${name} PROPERTIES DEPENDS ${previous})
  endif()
  set_property(GLOBAL PROPERTY trelvix_stage_last_test_${stage} ${stage}/${name})
endfunction()
