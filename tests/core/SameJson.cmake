# cmake -DRUN=turing-run -DPROGRAM=file [-DMAX_TICKS=n] [-DADDER=n] -P SameJson.cmake
# Runs turing-run --json on a program twice: through the fast loop, and with
# --stats, whose counts watch every step and so run it tick by tick (they go
# to standard error beside --json). Fails unless both print the same bytes
# and end with the same status. With ADDER, PROGRAM is first written as the
# unary adder of n+n ones.
if(ADDER)
  string(REPEAT "1" ${ADDER} ones)
  file(WRITE ${PROGRAM} "adder\r\n${ones}+${ones}\r\n\r\n3\r\n5\r\n1 1 L 1\r\n1 + 1 2\r\n2 1 L 2\r\n2 ^ R 3\r\n3 1 ^ 0\r\n")
endif()
set(limit)
if(MAX_TICKS)
  set(limit --max-ticks ${MAX_TICKS})
endif()
execute_process(COMMAND ${RUN} --json ${limit} ${PROGRAM} OUTPUT_VARIABLE fast RESULT_VARIABLE fastStatus)
execute_process(COMMAND ${RUN} --json --stats ${limit} ${PROGRAM}
                OUTPUT_VARIABLE ticked ERROR_VARIABLE stats RESULT_VARIABLE tickedStatus)
if(fast STREQUAL "" OR stats STREQUAL "")
  message(FATAL_ERROR "no --json output, or no counts on standard error")
endif()
if(NOT fast STREQUAL ticked OR NOT fastStatus STREQUAL tickedStatus)
  string(SUBSTRING "${fast}" 0 2000 fastStart)
  string(SUBSTRING "${ticked}" 0 2000 tickedStart)
  message(FATAL_ERROR "fast loop (status ${fastStatus}):\n${fastStart}\ntick loop (status ${tickedStatus}):\n${tickedStart}")
endif()
