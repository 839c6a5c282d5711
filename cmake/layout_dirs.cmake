# quorva_layout_dirs(PREFIX SITE_DIR LOG_DIR): the directories of an install below PREFIX, in the
# caller's QUORVA_LAYOUT_PREFIX (PREFIX without trailing slashes), QUORVA_LAYOUT_CONFIG_DIR,
# QUORVA_LAYOUT_SITE_DIR and QUORVA_LAYOUT_LOG_DIR. /usr is laid out as Debian lays out a system
# (configuration in /etc, state in /var), any other prefix holds its own etc/ and var/. An
# empty SITE_DIR or LOG_DIR gives the default, VAR/lib/quorva or VAR/log/quorva. Used when
# installing (cmake/install_layout.cmake) and for the packages' maintainer scripts
# (cmake/packaging.cmake), which install below /usr.
function(quorva_layout_dirs prefix site_dir log_dir)
  string(REGEX REPLACE "(.)/+$" "\\1" prefix "${prefix}")
  if(prefix STREQUAL "/usr")
    set(etc_dir "/etc")
    set(var_dir "/var")
  else()
    set(etc_dir "${prefix}/etc")
    set(var_dir "${prefix}/var")
  endif()
  if(NOT site_dir)
    set(site_dir "${var_dir}/lib/quorva")
  endif()
  if(NOT log_dir)
    set(log_dir "${var_dir}/log/quorva")
  endif()
  set(QUORVA_LAYOUT_PREFIX "${prefix}" PARENT_SCOPE)
  set(QUORVA_LAYOUT_CONFIG_DIR "${etc_dir}/quorva" PARENT_SCOPE)
  set(QUORVA_LAYOUT_SITE_DIR "${site_dir}" PARENT_SCOPE)
  set(QUORVA_LAYOUT_LOG_DIR "${log_dir}" PARENT_SCOPE)
endfunction()
