# Sourced by the measuring scripts: an Xvfb of their own on the first free display number.
# start_xvfb FIRST LAST GEOMETRY sets `display` (":N") and `xvfb` (its process id); the caller kills it.
start_xvfb() {
  display=""
  local n
  for n in $(seq "$1" "$2"); do
    if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=":$n"; break; fi
  done
  [[ -n $display ]] || { echo "no free display number" >&2; exit 1; }
  Xvfb "$display" -screen 0 "$3" -noreset >/dev/null 2>&1 &
  xvfb=$!
}
