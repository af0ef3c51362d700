# Shared by scripts/test.sh and scripts/test-asan.sh: configure, build and test one CMake preset with the output
# in build/logs, quiet when green; a red step prints its errors or the failing tests' output and stops the script.
logs=build/logs
mkdir -p "$logs"

# configure_preset PRESET
configure_preset() {
  cmake --preset "$1" >"$logs/$1-configure.log" 2>&1 || { cat "$logs/$1-configure.log"; exit 1; }
}

# build_preset PRESET NAME [TARGET ...]: builds everything, or only the targets named.
build_preset() {
  local preset=$1 name=$2 start=$SECONDS targets=()
  shift 2
  [ $# -gt 0 ] && targets=(--target "$@")
  if ! cmake --build "build/$preset" "${targets[@]}" >"$logs/$preset-build.log" 2>&1; then
    grep -v '^\[[0-9]*/[0-9]*\] ' "$logs/$preset-build.log" | tail -n 200
    echo "$name failed (whole log: $logs/$preset-build.log)"
    exit 1
  fi
  echo "$name: $((SECONDS - start)) s"
}

# test_preset PRESET NAME: every test of the preset's build, as many at once as there are cores.
test_preset() {
  local preset=$1 name=$2 start=$SECONDS
  if ! ctest --test-dir "build/$preset" -j"$(nproc)" >"$logs/$preset-tests.log" 2>&1; then
    # Run the failing tests once more, alone, and show what they printed.
    ctest --test-dir "build/$preset" --rerun-failed --output-on-failure 2>&1 | tail -n 400 || true
    grep -A 1000 'tests passed' "$logs/$preset-tests.log" || tail -n 40 "$logs/$preset-tests.log"
    exit 1
  fi
  grep -E 'tests passed|Total Test time' "$logs/$preset-tests.log"
  echo "$name: $((SECONDS - start)) s"
}
