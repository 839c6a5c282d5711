# quorva_language_folders(ROOT DEFAULT OUT): every lang_* folder of the source tree at ROOT, the
# default language (for packs whose code no language claims) first, into OUT. Each folder is a
# language: its library, named after it, defines `const LanguageModule <folder>_language`
# (engine/language.h), which the engine's registry lists (engine/CMakeLists.txt). Adding a
# language is adding a folder.
function(quorva_language_folders root default out)
  file(GLOB entries RELATIVE ${root} CONFIGURE_DEPENDS LIST_DIRECTORIES true ${root}/lang_*)
  set(folders ${default})
  foreach(entry ${entries})
    if(IS_DIRECTORY ${root}/${entry} AND NOT entry STREQUAL default)
      list(APPEND folders ${entry})
    endif()
  endforeach()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()
