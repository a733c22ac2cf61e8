#!/bin/bash
# The two programs together on loopback: velvox-boxsim --count 3 (boxes from 127.0.0.2 on, each
# with its own state file) and velvoxctl's rooms, --room and --all against them.
# $1: velvox-boxsim; $2: velvoxctl; $3: a folder of its own.
set -u
boxsim=$1 ctl=$2 dir=$3
rm -rf "$dir" && mkdir -p "$dir/data/NYVelvox"
printf '[Rooms]\n127.0.0.3 = Room 8\n' > "$dir/data/NYVelvox/config.ini"

"$boxsim" --count 3 --udp-port 0 --state "$dir/venue.state" > "$dir/boxsim.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null' EXIT

# The port the venue listens on for announcements, once it says so (at most 10 s).
port=""
for _ in $(seq 1 200); do
    port=$(sed -n 's/.*announcement on UDP port \([0-9]*\).*/\1/p' "$dir/boxsim.log")
    [[ -n $port ]] && break
    sleep 0.05
done
[[ -n $port ]] || { echo "velvox-boxsim did not start"; cat "$dir/boxsim.log"; exit 1; }

export XDG_DATA_HOME=$dir/data VELVOX_CTL_TCP_PORT=0 VELVOX_CTL_ANNOUNCE_PORT=$port
ctl=("$ctl" --address 127.0.0.1 --timeout 20)
"${ctl[@]}" rooms --expect 3 | cut -f1,2 || exit 1
"${ctl[@]}" --room "Room 8" set Micvolume=17 || exit 1
"${ctl[@]}" --all --expect 3 get Micvolume | cut -f1,3,4 || exit 1

kill $pid && wait $pid
trap - EXIT
ls "$dir" | grep '^venue.state'
