# Runs PROGRAM (the planted race) and fails unless ThreadSanitizer reported both of its races and
# the program failed for them.
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE _status OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
string(REGEX MATCHALL "SUMMARY: ThreadSanitizer: data race" _reports "${_output}")
list(LENGTH _reports _count)
if(_status EQUAL 0 OR _count LESS 2)
  message(FATAL_ERROR "the planted races were not reported (status ${_status}, ${_count} reports):\n${_output}")
endif()
