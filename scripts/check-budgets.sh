#!/usr/bin/env bash
# Holds the figures of scripts/bench.sh to Marble Cove's performance budgets (see
# docs/PERFORMANCE.md). Prints one line per budget and fails when any is missed or missing.
#
# Usage: scripts/check-budgets.sh [FIGURES]   (default build/bench-results/figures.txt)
set -euo pipefail
cd "$(dirname "$0")/.."

figures=${1:-${MC_BUILD_DIR:-build}/bench-results/figures.txt}
if [[ ! -r "$figures" ]]; then
  echo "check-budgets: no figures at $figures (run scripts/bench.sh first)" >&2
  exit 2
fi

awk '
  { value[$1] = $2 }
  # budget(label, figure, limit): the figure must be at most the limit.
  function budget(label, name, limit,    shown) {
    if (!(name in value) || value[name] == "" || value[name] < 0) {
      printf "MISSING %-52s %s\n", label, name
      failed = 1
      return
    }
    shown = sprintf("%.4g <= %.4g", value[name], limit)
    if (value[name] + 0 <= limit + 0) {
      printf "pass    %-52s %s\n", label, shown
    } else {
      printf "FAIL    %-52s %s\n", label, shown
      failed = 1
    }
  }
  function known(name) { return (name in value) && value[name] >= 0 }
  END {
    budget("game logic per busy frame, p99 (ms)", "frame.logic.p99_ms", 0.1)
    budget("draw-list building per busy frame, p99 (ms)", "frame.draw_list.p99_ms", 0.3)
    budget("software raster of a busy frame, p99 (ms)", "frame.raster.p99_ms", 4)
    if (known("bare_window.cpu_per_s")) {
      budget("CPU while playing in a window (s/s, 1.5 x bare loop)", "play_window.cpu_per_s",
             1.5 * value["bare_window.cpu_per_s"])
    } else {
      budget("CPU while playing in a window (s/s, 1.5 x bare loop)", "bare_window.cpu_per_s", 0)
    }
    # The floor of the path the window really draws by here: the bare loop that presents
    # the pixels of the window itself.
    if (known("bare_window_framebuffer.cpu_per_s")) {
      budget("CPU while playing in a window (s/s, 3 x bare framebuffer loop)",
             "play_window.cpu_per_s", 3 * value["bare_window_framebuffer.cpu_per_s"])
    } else {
      budget("CPU while playing in a window (s/s, 3 x bare framebuffer loop)",
             "bare_window_framebuffer.cpu_per_s", 0)
    }
    budget("CPU on the still main menu in a window (s/s)", "menu_window.cpu_per_s", 0.02)
    budget("start to first menu frame, headless (ms)", "start_headless.wall_ms", 250)
    if (known("start_headless.wall_ms")) {
      budget("start to first menu frame, window (ms, headless + 50)", "start_window.wall_ms",
             value["start_headless.wall_ms"] + 50)
    } else {
      budget("start to first menu frame, window (ms, headless + 50)", "start_headless.wall_ms", 0)
    }
    budget("peak memory, session through every screen, headless (MB)",
           "session_headless.peak_rss_mb", 64)
    if (known("bare_window.peak_rss_mb")) {
      budget("peak memory, same session in a window (MB, bare + 64)",
             "session_window.peak_rss_mb", value["bare_window.peak_rss_mb"] + 64)
    } else {
      budget("peak memory, same session in a window (MB, bare + 64)", "bare_window.peak_rss_mb", 0)
    }
    if (known("bare_window_framebuffer.peak_rss_mb")) {
      budget("peak memory, same session in a window (MB, bare framebuffer loop + 64)",
             "session_window.peak_rss_mb", value["bare_window_framebuffer.peak_rss_mb"] + 64)
    } else {
      budget("peak memory, same session in a window (MB, bare framebuffer loop + 64)",
             "bare_window_framebuffer.peak_rss_mb", 0)
    }
    exit failed
  }
' "$figures"
