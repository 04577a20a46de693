#!/bin/sh
# Builds the benchmark, serves fixtures from nginx on a high loopback port, prints the figures.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD_DIR:-/tmp/build-bench-httpclient}
port=${PORT:-18931}
work=$(mktemp -d)

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 --target httpclient_bench >/dev/null

mkdir -p "$work/www" "$work/logs"
python3 - "$work/www" <<'PY'
import json, os, sys
www = sys.argv[1]
open(os.path.join(www, "small.json"), "w").write(json.dumps({"pad": "x" * 1013}))
rows = []
size = 0
while size < 50 * 1024 * 1024:
    row = json.dumps({"id": len(rows), "name": "item %d" % len(rows), "tags": ["a", "b", "c"], "value": len(rows) * 1.5})
    rows.append(row)
    size += len(row) + 2
open(os.path.join(www, "big.json"), "w").write("[" + ",\n".join(rows) + "]")
with open(os.path.join(www, "big.png"), "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + os.urandom(50 * 1024 * 1024 - 8))
PY

cat > "$work/nginx.conf" <<CONF
worker_processes 1;
pid $work/nginx.pid;
error_log $work/logs/error.log;
user root;
events { worker_connections 256; }
http {
  include /etc/nginx/mime.types;
  access_log off;
  keepalive_requests 100000;
  sendfile on;
  tcp_nodelay on;
  server {
    listen 127.0.0.1:$port;
    root $work/www;
  }
}
CONF
nginx -c "$work/nginx.conf" -p "$work" -g 'daemon off;' &
nginx_pid=$!
trap 'kill $nginx_pid; wait $nginx_pid 2>/dev/null; rm -rf "$work"' EXIT
sleep 0.5

"$build/httpclient_bench" small "http://127.0.0.1:$port" 2000
"$build/httpclient_bench" big "http://127.0.0.1:$port/big.json"
"$build/httpclient_bench" big "http://127.0.0.1:$port/big.png"
