#!/usr/bin/env bash
# Makes run cases (the format recorder.sh keeps) from the shipped example and the fuzz targets'
# seeds: every seed as the news, as the configuration and as a file for VIEW, under every command.
# Usage: seed_cases.sh REPOSITORY STORE
set -euo pipefail
repo="$1"
store="$2"
mkdir -p "$store"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

add_case() { # FOLDER ARGUMENTS...
  local folder="$1"
  shift
  local case_dir
  case_dir=$(mktemp -d "$store/seed.XXXXXX")
  printf '%s\0' "$@" >"$case_dir/args"
  echo /tmp/tidewell-seed-board >"$case_dir/folder_path"
  : >"$case_dir/stdin"
  tar -C "$folder" -cf "$case_dir/folder.tar" .
}

board() { # NEWS CONFIG -> folder path on stdout
  local folder
  folder=$(mktemp -d "$work/board.XXXXXX")
  cp "$1" "$folder/Tidewell.txt"
  cp "$2" "$folder/Tidewell.cfg"
  echo "$folder"
}

view_cases() { # FOLDER FILE
  add_case "$1" VIEW FILE "$2"
  add_case "$1" VIEW FILE "$2" -PNG
  add_case "$1" VIEW FILE "$2" -HTML
}

example_cfg="$repo/examples/Tidewell.cfg"
example_news="$repo/examples/Tidewell.txt"
folder=$(board "$example_news" "$example_cfg")
for words in "" "--help" "-h" "?" CREATE "CREATE -NOANS" "CREATE -NOASC" "CREATE -FOO" CHECK \
  VIEW "VIEW -ASCII" "VIEW -PNG" "VIEW -HTML" "VIEW -ASCII -PNG" "VIEW -ASCII -HTML" CONFIG CRAETE \
  "create" "view -png" "--version"; do
  # shellcheck disable=SC2086
  add_case "$folder" $words
done

for seed in "$repo"/fuzz/seeds/*/*; do
  [ -f "$seed" ] || continue
  folder=$(board "$seed" "$example_cfg")
  add_case "$folder" CREATE
  add_case "$folder" CHECK
  view_cases "$folder" Tidewell.txt
  folder=$(board "$example_news" "$seed")
  add_case "$folder" CREATE
  add_case "$folder" CHECK
  add_case "$folder" VIEW
done
