#!/usr/bin/env bash
# Start to first drawn window frame: starts BIN (the game) N times (default 5) in a virtual
# display and prints each time, then the smallest and the median. Needs xvfb and a C compiler.
#   bench/first_frame/run.sh build/src/boltfall [N]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="$(realpath "$1")"
runs="${2:-5}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cc -shared -fPIC -O2 -o "$work/present_clock.so" "$here/present_clock.c" -ldl
cat > "$work/once.sh" <<'ONCE'
#!/usr/bin/env bash
for i in $(seq "$3"); do
  data="$(mktemp -d)"
  BOLTFALL_T0="$(python3 -c 'import time; print(time.clock_gettime(time.CLOCK_MONOTONIC) * 1e3)')" \
    LD_PRELOAD="$2" "$1" --data-dir "$data" 2>&1 | grep -o 'first frame after [0-9.]* ms' || true
  rm -rf "$data"
done
ONCE
chmod +x "$work/once.sh"
xvfb-run -a -s "-screen 0 1280x1400x24" "$work/once.sh" "$bin" "$work/present_clock.so" "$runs" |
  tee "$work/times"
awk '{print $4}' "$work/times" | sort -n | awk '{v[NR]=$1} END {if (NR) printf "min %.1f ms, median %.1f ms of %d\n", v[1], v[int((NR+1)/2)], NR}'
