#!/bin/bash
# The bash completion offers velvox's room names after --room, quoted, and only from [Rooms].
# $1: the completion script; $2: a folder for the data home.
set -eu
source "$1"
mkdir -p "$2/NYVelvox"
printf '\xEF\xBB\xBF[Network]\r\nAddress = 10.0.0.1\r\n\r\n[Rooms]\r\n192.168.1.31 = Room 8\r\n192.168.1.4 = Lobby\r\n\r\n[Other]\r\nRoute = Nowhere\r\n' \
    > "$2/NYVelvox/config.ini"
export XDG_DATA_HOME=$2
complete_words()
{
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMPREPLY=()
    _velvoxctl
    echo "${COMPREPLY[*]:-}"
}
echo "all: $(complete_words velvoxctl --room '')"
echo "R: $(complete_words velvoxctl --room R)"
echo "after: $(complete_words velvoxctl --room Lobby ro)"
