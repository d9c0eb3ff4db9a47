-- One wrk client group of bench/run_shell_load.sh: each request takes a
-- path at random from the file $PATHS (one per line, ready for the request
-- line), carries the cookie $COOKIE, and the group reports one line:
--   RESULT NAME REQUESTS_PER_SECOND P99_MS ERRORS REQUESTS

local paths = {}

function init(args)
  for line in io.lines(os.getenv("PATHS")) do paths[#paths + 1] = line end
  wrk.headers["Cookie"] = os.getenv("COOKIE")
  math.randomseed(os.time() + tonumber(tostring(paths):match("0x(%x+)") or "0", 16))
end

function request()
  return wrk.format("GET", paths[math.random(#paths)])
end

function done(summary, latency, requests)
  local e = summary.errors
  local errors = e.connect + e.read + e.write + e.status + e.timeout
  io.write(string.format("RESULT %s %.0f %.2f %d %d\n", os.getenv("NAME"),
                         summary.requests / (summary.duration / 1e6),
                         latency:percentile(99) / 1000, errors, summary.requests))
end
