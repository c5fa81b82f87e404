#!/usr/bin/env bash
# total_behind_a_link.sh TOOL_COMMAND...
# "AllSuccess" a symbolic link to a total kept in another directory, as a player may keep
# it: the game_files tool run through its command (such as Wine) plays one game there. The
# link must stay a link, and the total it leads to must hold the old total plus the game's
# loss (stake 10 from the generator's state 59: a loss of 10). Exit status 0 when so.
set -euo pipefail
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/play" "$scratch/elsewhere"
printf '\x05\x00\x00\x00' >"$scratch/elsewhere/total"  # 5
ln -s ../elsewhere/total "$scratch/play/AllSuccess"
(cd "$scratch/play" && "$@" 59 10 7 </dev/null)

status=0
if [[ ! -L "$scratch/play/AllSuccess" ]]; then
  echo "AllSuccess is no longer a link"
  status=1
fi
total=$(od -An -tdI "$scratch/elsewhere/total" | tr -d ' ')
if [[ "$total" != 15 ]]; then
  echo "the total it leads to holds $total, not 15"
  status=1
fi
[[ $status == 0 ]] && echo "the link stays and its total holds 15"
exit $status
