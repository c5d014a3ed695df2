# Every target of ours compiles with the same warnings; none may be left.
function(trainer_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
