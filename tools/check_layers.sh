#!/bin/sh
# Lists which folders include which, and fails when an include points up or
# sideways. The program's folders, from the bottom:
#
#   platform                the only code that touches the operating system
#   collection stored       the records and the collection; the stored texts
#   catalog                 the files beside the videos and the folder list
#   web pages               downloads and what they find; the pages
#   library                 the run: its threads, queues and settings
#   view                    the view without a window
#   desktop shell           the hosts: the window, the browser tab
#   app                     the command line, which starts one of them
#
# A folder may include its own files and those of any folder below it.
# Within a row nobody includes anybody else. The generated stored_texts.h
# belongs to stored. Tests, benchmarks and tools may include anything.
#
# usage: tools/check_layers.sh [SOURCE_DIR]
set -eu
cd "${1:-$(dirname "$0")/..}"

rank() {
  case $1 in
    platform) echo 0 ;;
    collection | stored) echo 1 ;;
    catalog) echo 2 ;;
    web | pages) echo 3 ;;
    library) echo 4 ;;
    view) echo 5 ;;
    desktop | shell) echo 6 ;;
    app) echo 7 ;;
    *) echo "" ;;
  esac
}

edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
for folder in platform collection stored catalog web pages library view app desktop shell; do
  [ -d "$folder" ] || continue
  find "$folder" -name '*.h' -o -name '*.cc' | sort | while read -r file; do
    sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file" | while read -r included; do
      case $included in
        */*) target=${included%%/*} ;;
        stored_texts.h) target=stored ;;
        *) continue ;;
      esac
      [ "$target" = "$folder" ] || echo "$folder $target $file $included" >>"$edges"
    done
  done
done

echo "Includes between folders (folder: the folders it includes):"
awk '{print $1, $2}' "$edges" | sort -u | awk '
  $1 != last { if (last != "") print line; line = "  " $1 ":"; last = $1 }
  { line = line " " $2 }
  END { if (last != "") print line }'

failed=0
while read -r folder target file included; do
  from=$(rank "$folder")
  to=$(rank "$target")
  if [ -z "$to" ] || [ "$to" -ge "$from" ]; then
    echo "upward or sideways: $file includes $included" >&2
    failed=1
  fi
done <"$edges"
[ "$failed" -eq 0 ] && echo "Every include points down."
exit "$failed"
