# The shell tests' counting: check NAME COMMAND... runs one test and prints "ok" or "FAIL";
# finish prints "N passed, M failed" (the line the test command adds up) and exits with the
# result.
passed=0
failed=0
check() {
  local name=$1
  shift
  if "$@"; then
    echo "ok   $name"
    passed=$((passed + 1))
  else
    echo "FAIL $name"
    failed=$((failed + 1))
  fi
}
finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit
}
