# quorva_shlibdeps(OUT_VAR WORK_DIR PROGRAM...): the Depends list dpkg-shlibdeps computes for
# the shared libraries the programs load. dpkg-shlibdeps wants a debian/control in its working
# directory; an empty one does. Statically linked programs add nothing (an empty list).
function(quorva_shlibdeps out_var work_dir)
  file(MAKE_DIRECTORY ${work_dir}/debian)
  file(WRITE ${work_dir}/debian/control "")
  set(args "")
  foreach(program ${ARGN})
    list(APPEND args "-e${program}")
  endforeach()
  execute_process(COMMAND dpkg-shlibdeps -O ${args}
                  WORKING_DIRECTORY ${work_dir}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-shlibdeps failed (${status}): ${err}")
  endif()
  # Programs that load no shared library give no Depends line at all.
  set(deps "")
  if(out MATCHES "shlibs:Depends=([^\n]*)")
    set(deps "${CMAKE_MATCH_1}")
  endif()
  set(${out_var} "${deps}" PARENT_SCOPE)
endfunction()
