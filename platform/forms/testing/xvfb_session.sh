# For the scripts that drive a real program under a virtual X server: sourced by the script
# and, through XVFB_SESSION_HELPERS, by the session it runs there. Needs xvfb-run.

# Waits up to $1 seconds for the command after it to succeed, trying ten times a second.
waitFor() {
  local seconds="$1"; shift
  for ((i = 0; i < seconds * 10; ++i)); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# Runs the session script $2 (with the arguments after it) under a virtual X server whose
# screen is $1 (WIDTHxHEIGHTxDEPTH), with no window manager. A random first display number
# keeps two such tests started at once off each other's. -noreset: the server would
# otherwise reset each time its last client left (the first program, or an xdotool between
# them), and a program connecting meanwhile would fail.
runUnderXvfb() {
  local screen="$1"; shift
  XVFB_SESSION_HELPERS="${BASH_SOURCE[0]}" \
    xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 $screen -nolisten tcp -noreset" "$@"
}
