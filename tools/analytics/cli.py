"""scripts/analytics: the local analytics store and what designers read from it.

  start [DIR]              ClickHouse and its ingest proxy under DIR; prints the settings file's path last
  stop [DIR]               stops both, by their PIDs
  funnel [--csv] [--dir DIR]   players per level (and zoo, spirit animals)
  report FILE.png [--dir DIR]  the funnel as a picture
  load PLAYERS SECONDS [--dir DIR] [--rows-per-post N]  replays players' event streams; rows/s and p99 insert latency
  players [--dir DIR] [--record FILE]  six scripted headless players upload into the store
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import server  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEFAULT_DIR = os.path.join(ROOT, "build", "analytics")


def main(argv):
    parser = argparse.ArgumentParser(prog="scripts/analytics", description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    for name in ("start", "stop"):
        p = sub.add_parser(name)
        p.add_argument("dir", nargs="?", default=DEFAULT_DIR)
    p = sub.add_parser("funnel")
    p.add_argument("--csv", action="store_true")
    p.add_argument("--dir", default=DEFAULT_DIR)
    p = sub.add_parser("report")
    p.add_argument("file")
    p.add_argument("--dir", default=DEFAULT_DIR)
    p = sub.add_parser("load")
    p.add_argument("players", type=int)
    p.add_argument("seconds", type=float)
    p.add_argument("--dir", default=DEFAULT_DIR)
    p.add_argument("--stream", help="a recorded event stream (default: tools/analytics/stream.json)")
    p.add_argument("--rows-per-post", type=int, default=0, help="rows in each post (default: one race's events, as the game posts)")
    p = sub.add_parser("players")
    p.add_argument("--dir", default=DEFAULT_DIR)
    p.add_argument("--record", help="also write the first player's event stream here (the load run's stream.json)")
    args = parser.parse_args(argv)
    try:
        if args.command == "start":
            server.start(args.dir)
        elif args.command == "stop":
            server.stop(args.dir)
        elif args.command == "funnel":
            import funnel
            funnel.print_funnel(args.dir, args.csv)
        elif args.command == "report":
            import report
            report.draw(args.dir, args.file)
        elif args.command == "load":
            import load
            load.run(args.dir, args.players, args.seconds, args.stream, args.rows_per_post)
        elif args.command == "players":
            import players
            players.sample_command(args.dir, args.record)
    except server.AnalyticsError as e:
        print(f"analytics: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
