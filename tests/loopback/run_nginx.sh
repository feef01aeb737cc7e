#!/usr/bin/env bash
# The repository's nginx configuration serves the content folder to the game: every file of a
# start with 200 and the caching headers, a 304 for a file asked for with its tag, nothing
# asked at all on a repeat start within max-age. Skipped (77) where nginx is not installed.
#   run_nginx.sh GAME FOLDER SCRIPT SITE_CONF
set -euo pipefail
game=$1 folder=$2 script=$3 site=$4
nginx_bin="$(command -v nginx || true)"
[[ -x /usr/sbin/nginx ]] && nginx_bin=/usr/sbin/nginx
[[ -n "$nginx_bin" ]] || { echo "nginx is not installed: skipped"; exit 77; }

work="$(mktemp -d)"
chmod 755 "$work"
pid=""
trap '[[ -n "$pid" ]] && kill $pid 2>/dev/null; rm -rf "$work"' EXIT
export XDG_CACHE_HOME="$work/cache"
root="$(cd "$folder" && pwd)"

free_port() {
  local port
  for _ in $(seq 50); do
    port=$((20000 + RANDOM % 40000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then echo "$port"; return; fi
  done
  return 1
}
port="$(free_port)"

# The site as shipped, on a loopback port and this checkout's content folder.
sed -e "s|listen 8080;|listen 127.0.0.1:$port;|" -e "s|root /srv/skycar/content;|root $root;|" \
  "$site" >"$work/site.conf"
cat >"$work/nginx.conf" <<CONF
daemon off;
worker_processes 1;
pid $work/nginx.pid;
error_log $work/error.log;
events {}
http {
  access_log $work/access.log;
  client_body_temp_path $work/body;
  proxy_temp_path $work/proxy;
  fastcgi_temp_path $work/fastcgi;
  uwsgi_temp_path $work/uwsgi;
  scgi_temp_path $work/scgi;
  include $work/site.conf;
}
CONF
"$nginx_bin" -p "$work" -c "$work/nginx.conf" &
pid=$!
up=""
for _ in $(seq 100); do
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && { up=1; break; }
  sleep 0.05
done
[[ -n "$up" ]] || { echo "nginx did not start"; cat "$work/error.log" 2>/dev/null; exit 1; }

ask() {  # PATH [HEADER]: the answer's head
  exec 3<>"/dev/tcp/127.0.0.1/$port"
  printf 'GET %s HTTP/1.1\r\nHost: content.skycar.example\r\n%sConnection: close\r\n\r\n' \
    "$1" "${2:+$2$'\r\n'}" >&3
  sed '/^\r$/q' <&3
  exec 3<&-
}
head="$(ask /ad-ids.json)"
echo "$head"
grep -q '^HTTP/1.1 200' <<<"$head" || { echo "ad-ids.json not served"; cat "$work/error.log"; exit 1; }
for header in ETag Last-Modified 'Cache-Control: public, max-age=300' 'Content-Type: application/json'; do
  grep -qi "^$header" <<<"$head" || { echo "no $header"; exit 1; }
done
tag="$(sed -n 's/^ETag: \(.*\)\r$/\1/ip' <<<"$head")"
grep -q '^HTTP/1.1 304' <<<"$(ask /ad-ids.json "If-None-Match: $tag")" || { echo "no 304"; exit 1; }
grep -q '^HTTP/1.1 403' <<<"$(ask /.hidden)" || { echo "a hidden file is not refused"; exit 1; }

play() {
  "$game" --headless --online --content-url "http://127.0.0.1:$port/" \
    --set ping_address=127.0.0.1 --set http.timeout_seconds=5 --script "$script" >/dev/null
}
# nginx logs a request once it has answered it, which may be after the game has gone.
logged() {
  local now last=-1
  while now=$(wc -l <"$work/access.log") && (( now != last )); do
    last=$now
    sleep 0.2
  done
  echo "$now"
}
before=$(logged)
play
fetched=$(( $(logged) - before ))
(( fetched >= 5 )) || { echo "the game fetched only $fetched files"; cat "$work/access.log"; exit 1; }
if tail -n "$fetched" "$work/access.log" | grep -v '" 200 '; then echo "a file failed"; exit 1; fi
play
if (( $(logged) != before + fetched )); then
  echo "the repeat start asked again within max-age:"
  tail -n +$((before + fetched + 1)) "$work/access.log"
  exit 1
fi
echo "nginx ok: $fetched files served to the game, none asked again"
