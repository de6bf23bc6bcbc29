"""Prints bench/run's table from its raw samples and table_bench's JSON.

Arguments: the samples file (one "name<TAB>value" a line), table_bench's JSON
output, the number of runs, the load averages at the start and at the end, a
count that is not 0 when the instruments ran at real-time priority, the
measured programs' locale, and the settings the bare SDL program got on the
software path and on the default path.
"""
import json
import math
import statistics
import sys
from collections import defaultdict

samples = defaultdict(list)
with open(sys.argv[1]) as f:
    for line in f:
        name, value = line.rstrip("\n").split("\t")
        samples[name].append(float(value))
runs = int(sys.argv[3])
load_before, load_after = sys.argv[4], sys.argv[5]
instruments_real_time = sys.argv[6] != "0"
program_locale = sys.argv[7]
floor_settings = {"software": sys.argv[8], "default": sys.argv[9]}

with open(sys.argv[2]) as f:
    bench = json.load(f)
for b in bench["benchmarks"]:
    if b.get("run_type") != "iteration":
        continue
    # "StockToWasteGlide/iterations:10/real_time" is StockToWasteGlide; arguments stay.
    name = "/".join(part for part in b["run_name"].split("/")
                    if not part.startswith("iterations:") and part != "real_time")
    # Per-iteration time in the benchmark's own unit, turned into microseconds.
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
    samples["tb." + name + ".us"].append(b["real_time"] * scale)
    if "frames_per_s" in b:
        samples["tb." + name + ".fps"].append(b["frames_per_s"])

FRAME_MS = 1000 / 60
DRAG_RATE = 200


def need(name):
    values = samples.get(name)
    if not values:
        sys.exit(f"bench/run: no samples for {name}")
    return values


def number(value, digits):
    return "never" if math.isinf(value) else f"{value:.{digits}f}"


def spread(name, digits, scale=1.0):
    values = [v * scale for v in need(name)]
    med = statistics.median(values)
    low, high = number(min(values), digits), number(max(values), digits)
    return med, f"{number(med, digits)} ({low}–{high})"


rows = []


def ratio_number(ratio):
    return f"{ratio:.2f}" if ratio >= 0.1 else f"{ratio:.2g}"


def row(what, name, digits, floor_what=None, floor_name=None, target="", ok=None, scale=1.0,
        ratio_limit=None, every=False):
    """One figure beside its floor. A ratio target is met only when it holds in
    every run: the programs ran in turn, so run i of each belongs together. With
    EVERY, OK must hold for every sample, not just the median."""
    med, text = spread(name, digits, scale)
    floor_text, ratio_text = "—", "—"
    ratio = None
    run_ratios = []
    if floor_name:
        floor_med, floor_text = spread(floor_name, digits, scale)
        floor_text = f"{floor_what}: {floor_text}"
        if floor_med > 0 and not math.isinf(med):
            ratio = med / floor_med
            ratio_text = f"{ratio_number(ratio)}×"
        values, floors = need(name), need(floor_name)
        if len(values) == len(floors) and all(f > 0 for f in floors):
            run_ratios = [v / f for v, f in zip(values, floors)]
            if ratio is not None:
                ratio_text += (f" (runs {ratio_number(min(run_ratios))}–"
                               f"{ratio_number(max(run_ratios))})")
    if ratio_limit is not None:
        met = ratio is not None and ratio <= ratio_limit and all(
            r <= ratio_limit for r in run_ratios)
    elif ok is not None:
        met = all(ok(v * scale) for v in need(name)) if every else ok(med)
    else:
        met = None
    rows.append((what, text, floor_text, ratio_text, target,
                 "" if met is None else ("yes" if met else "**no**")))


for path, label in (("software", "software path"),
                    ("default", "SDL default path: OpenGL in software")):
    row(f"First painted table, ms ({label})", f"first_ms.solvane.{path}", 1,
        "bare SDL first frame", f"first_ms.bare_sdl.{path}", "≤ 1.10 × bare, every run",
        ratio_limit=1.10)
    row(f"Resident memory 3 s later, MiB ({label})", f"rss_mib.solvane.{path}", 1,
        "bare SDL", f"rss_mib.bare_sdl.{path}", "≤ 1.4 × bare, every run", ratio_limit=1.4)
row("Idle CPU over 10 s, % of one core (software path)", "idle_cpu.solvane", 2,
    "bare SDL idle", "idle_cpu.bare_sdl", "0.00 % in every run", ok=lambda m: m == 0, every=True)
row("Idle wake-ups over 10 s (software path)", "idle_wakeups.solvane", 0,
    "bare SDL idle", "idle_wakeups.bare_sdl", "0 in every run", ok=lambda m: m == 0, every=True)
row("Drag at 200 moves/s for 5 s: game CPU, % of one core", "drag.game_cpu", 2,
    target="≤ 4 % in every run", ok=lambda m: m <= 4, every=True)
row("Drag: X server CPU meanwhile, % of one core (info)", "drag.xserver_cpu", 2)
row("Drag: lag after the last move, ms", "drag.lag_ms", 1,
    target=f"median ≤ ½ frame ({FRAME_MS / 2:.1f} ms)", ok=lambda m: m <= FRAME_MS / 2)
row("Drag: lag after the last move, frames of 16.67 ms", "drag.lag_frames", 2,
    target="≤ 1 in every run", ok=lambda m: m <= 1, every=True)
row("Burst of 1,000 queued moves: presents", "burst.presents", 0, target="a few (≤ 3)",
    ok=lambda m: m <= 3)
row("Burst: time until the card rests at the last position, ms", "burst.settle_ms", 1,
    target=f"≤ 2 frames ({2 * FRAME_MS:.1f} ms)", ok=lambda m: m <= 2 * FRAME_MS)


def ratios(name, numerator, denominator):
    """Adds the per-run ratios of two recorded figures as the samples NAME."""
    samples[name] = [n / d for n, d in zip(need(numerator), need(denominator)) if d > 0]


def every_row(what, name, digits, target, ok):
    """A row whose target holds only if it holds for every sample, not just the median."""
    _, text = spread(name, digits)
    met = all(ok(v) for v in need(name))
    rows.append((what, text, "—", "—", target, "yes" if met else "**no**"))


# The animations as the X server received them, timed on its clock.
for path, label, cascade_fps in (("software", "software path", 59),
                                 ("default", "SDL default path: OpenGL in software", 55)):
    ratios(f"frames.{path}.per_present", f"frames.{path}.redraw_pictures",
           f"frames.{path}.redraw_presents")
    ratios(f"cascade.{path}.per_present", f"cascade.{path}.pictures", f"cascade.{path}.presents")
    every_row(f"Pictures on the X server per present, R key repaints ({label})",
              f"frames.{path}.per_present", 2, "1 (frame counting holds)", lambda v: v == 1)
    every_row(f"Glide: frames on the X server, of 10 ({label})", f"glide.{path}.frames", 0,
              "10 in every glide", lambda v: v == 10)
    row(f"Glide: first to last frame on the X server, ms ({label})", f"glide.{path}.span_ms", 0,
        target="150–200 ms", ok=lambda m: 150 <= m <= 200)
    row(f"Glide: shortest time a frame stays up, ms ({label}, info)",
        f"glide.{path}.shortest_frame_ms", 0)
    row(f"Cascade: pictures per second on the X server ({label})", f"cascade.{path}.fps", 2,
        target=f"≥ {cascade_fps}", ok=lambda m, least=cascade_fps: m >= least)
    every_row(f"Cascade: longest gap between pictures, ms ({label})",
              f"cascade.{path}.longest_gap_ms", 0, f"≤ 2 refreshes ({2 * FRAME_MS:.1f} ms)",
              lambda v: v <= 2 * FRAME_MS)
    row(f"Cascade: longest gap, refreshes of 16.67 ms ({label})",
        f"cascade.{path}.longest_gap_refreshes", 2)
    row(f"Cascade: pictures on the X server per present ({label}, info)",
        f"cascade.{path}.per_present", 3)
    row(f"Cascade: game CPU, % of one core ({label}, info)", f"cascade.{path}.cpu", 1)
row("Full repaint without present (RepaintWithoutFlip), µs", "tb.RepaintWithoutFlip.us", 1,
    "fill floor", "tb.FillFloor.us", "≤ 4 × fill floor", ratio_limit=4)
row("Repaint with present (Repaint), µs", "tb.Repaint.us", 1, "flip floor", "tb.FlipFloor.us")
row("Drag step (DragStep), µs", "tb.DragStep.us", 1, "flip floor", "tb.FlipFloor.us")
row("Stock-to-waste glide (StockToWasteGlide), ms", "tb.StockToWasteGlide.us", 1,
    target="150–200 ms", ok=lambda m: 150 <= m <= 200, scale=1e-3)
row("Victory cascade frame rate (CascadeFrameRate), frames/s", "tb.CascadeFrameRate/120.fps", 1,
    target="57–63 fps", ok=lambda m: 57 <= m <= 63)
PEERS = (("aisleriot", "AisleRiot"), ("kpat", "KPatience"))
for program, label in PEERS:
    if f"first_ms.{program}.own" not in samples:
        rows.append((f"{label} start-up / memory: quoted from our issue (--peers measures it)",
                     {"aisleriot": "452 ms / 111.9 MiB",
                      "kpat": "955 ms (deal at rest 2.5 s) / 162.5 MiB"}[program],
                     "—", "—", "", ""))

header = ("Figure", f"Solvane: median (min–max) of {runs}", "Floor: median (min–max)", "Ratio",
          "Target", "Met")


def table(header, rows):
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]

    def line(cells):
        return "| " + " | ".join(c.ljust(w) for c, w in zip(cells, widths)) + " |"

    print(line(header))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print(line(r))


table(header, rows)

# The game beside its floors and its peers, each figure a median (min–max)
# from the same interleaved run.
side_programs = [("solvane", "software", "Solvane, software path (its own choice here)"),
                 ("solvane", "default", "Solvane, SDL default path (forced)"),
                 ("bare_sdl", "software", "Bare SDL program, software path"),
                 ("bare_sdl", "default", "Bare SDL program, SDL default path (forced)"),
                 ("xlib_floor", "own", "Plain Xlib program (floor below any toolkit)")]
side_programs += [(program, "own", f"{label} Klondike")
                  for program, label in PEERS if f"first_ms.{program}.own" in samples]


def cell(name, digits):
    return spread(name, digits)[1] if name in samples else "—"


side_rows = []
for program, path, label in side_programs:
    idle = path != "default"
    side_rows.append((
        label,
        cell(f"first_ms.{program}.{path}", 1),
        cell(f"dealt_ms.{program}.{path}", 1) if f"dealt_ms.{program}.{path}" in samples
        else "with it" if program in ("solvane", "aisleriot") else "—",
        cell(f"rss_mib.{program}.{path}", 1),
        cell(f"threads.{program}.{path}", 0),
        cell(f"idle_wakeups.{program}", 0) if idle else "—",
        cell(f"idle_cpu.{program}", 2) if idle else "—",
        cell("drag.game_cpu" if program == "solvane" else f"drag.{program}.game_cpu", 2)
        if idle else "—",
    ))
print()
table(("Program, same interleaved run", "First picture, ms", "Deal at rest, ms",
       "Resident 3 s later, MiB", "Threads", "Idle wake-ups in 10 s", "Idle CPU, %",
       f"Drag CPU, % ({DRAG_RATE} moves/s)"), side_rows)

drag_rate = [m / s for m, s in zip(need("drag.moves"), need("drag.seconds"))]
never = [name for name in ("drag.lag_ms", "burst.settle_ms")
         if any(math.isinf(v) for v in samples[name])]
print()
print(f"Drag runs sent {statistics.median(need('drag.moves')):.0f} moves at "
      f"{statistics.median(drag_rate):.1f} moves/s (median); worst lateness of a move "
      f"{max(need('drag.worst_lateness_ms')):.1f} ms, "
      f"{statistics.median(need('drag.late_moves')):.0f} moves (median) more than 2 ms late.")
print(f"Burst runs queued the moves in {statistics.median(need('burst.queue_ms')):.2f} ms "
      "(median).")
print(f"Load average (1, 5, 15 min) at the start: {load_before}; at the end: {load_after}. "
      f"Probe and pointer driver at {'real-time' if instruments_real_time else 'normal'} priority.")
print(f"Every program ran with the caller's environment less any SDL_ setting, in the caller's "
      f"locale ({program_locale}), with its own display and session bus. The game chose its "
      "rendering path and audio driver itself; only SDL's default path was forced, with "
      "SDL_FRAMEBUFFER_ACCELERATION=1, for the game and the bare program alike. The bare SDL "
      "program also got the settings the game makes for itself here: on the software path "
      f"{floor_settings['software'] or 'none'}; on the default path "
      f"{floor_settings['default'] or 'none'}.")
for name in never:
    count = sum(math.isinf(v) for v in samples[name])
    print(f"{name}: in {count} of {len(samples[name])} runs the card never came to rest at the "
          "last pointer position (within 3 s).")
