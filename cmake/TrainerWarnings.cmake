# Every target of ours compiles with the same warnings; none may be left. CI turns them into
# errors (TRAINER_WERROR); a user's build only reports them.
function(trainer_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(TRAINER_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
