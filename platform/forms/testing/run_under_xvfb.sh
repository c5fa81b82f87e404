#!/usr/bin/env bash
# Runs a test program on a virtual X server with no window manager, through the toolkit's
# X11 platform even where the tests' environment asks for the offscreen one.
# Usage: run_under_xvfb.sh PROGRAM [ARGUMENTS...]. Needs xvfb-run, and xdotool for a
# program that clicks through the server.
set -euo pipefail
source "$(dirname "$(realpath "$0")")/xvfb_session.sh"
runUnderXvfb 1024x768x24 env QT_QPA_PLATFORM=xcb "$@"
