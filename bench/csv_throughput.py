#!/usr/bin/env python3
"""Throughput and memory of `gosposhlina-duty --csv`.

Generates files of mixed statements (both courts, both payers, relief, several
demands, quoted notes with separators, about one bad row in a hundred), runs the
program on each with its output to /dev/null, and prints rows per second and
the program's peak resident memory. The memory must not grow with the file:
compare the 100 000 and the 1 000 000 rows. Each size is written in two
dialects: UTF-8 with ',' and LF, and as Excel saves it on a Russian system,
windows-1251 with ';', CRLF and the columns named in Russian.

    bench/csv_throughput.py BUILD/gosposhlina-duty [ROWS ...]   (default 100000 1000000)
"""
import os
import random
import subprocess
import sys
import tempfile
import time

GENERAL = [
    "claim={a}", "claim={a} non-property", "order={a}", "non-property", "divorce claim={a}",
    "alimony", "alimony:both", "appeal", "cassation", "supreme", "special", "set-aside-award={a}",
    "duplicate-writ", "new-circumstances", "claim={a} claim={b}",
]
ARBITRATION = [
    "claim={a}", "order={a}", "contract", "non-property", "bankruptcy", "bankruptcy-dispute:claim={a}",
    "bankruptcy-dispute:contract", "third-party={a}", "third-party", "award-writ={a}", "legal-fact",
    "interim", "reasonable-time", "appeal", "claim={a} claim={b} non-property non-property",
]
BAD = ["claim=12x", "interim", "claim", "divorce=5", "nothing"]


def amount(rng):
    roubles = int(10 ** rng.uniform(3, 9))
    if rng.random() < 0.4:
        return f"{roubles},{rng.randrange(100):02d}"
    if rng.random() < 0.2:
        return f"{roubles:,}".replace(",", " ")  # digit groups, quoted in the CSV
    return str(roubles)


DIALECTS = {
    "utf-8 ','": dict(separator=",", encoding="utf-8", line_end="\n", quote_spaces=True,
                      header="id,court,payer,relief,demands,note"),
    # Excel quotes only what holds the separator or a quote.
    "windows-1251 ';'": dict(separator=";", encoding="cp1251", line_end="\r\n", quote_spaces=False,
                             header="№;суд;плательщик;льгота;требования;примечание"),
}


def generate(path, rows, dialect, seed=15):
    sep, line_end, quote_spaces = dialect["separator"], dialect["line_end"], dialect["quote_spaces"]

    def field(text):
        return f'"{text}"' if sep in text or '"' in text or (quote_spaces and " " in text) else text

    rng = random.Random(seed)
    with open(path, "w", encoding=dialect["encoding"], newline="") as out:
        out.write(dialect["header"] + line_end)
        for i in range(rows):
            court = "general" if rng.random() < 0.6 else "arbitration"
            payer = "individual" if rng.random() < 0.5 else "organisation"
            relief = ""
            if rng.random() < 0.01:
                demands = rng.choice(BAD)
            else:
                demands = rng.choice(GENERAL if court == "general" else ARBITRATION)
                demands = demands.format(a=amount(rng), b=amount(rng))
                if payer == "organisation" and ("divorce" in demands or "alimony" in demands):
                    payer = "individual"
                if demands.startswith("claim=") and rng.random() < 0.1:
                    relief = "disabled" if court == "arbitration" or rng.random() < 0.5 else "consumer"
                    demands = demands.split()[0]
            note = f'дело {i}, заявитель ""{rng.randrange(10**6)}""' if i % 7 == 0 else f"n{i}"
            note = f'"{note}"' if i % 7 == 0 else note
            out.write(sep.join([str(i), court, payer, relief, field(demands), note]) + line_end)


def grouped(number):
    return f"{number:,.0f}".replace(",", " ")


def run(program, path):
    with open(path, "rb") as stdin, open(os.devnull, "wb") as stdout:
        start = time.perf_counter()
        child = subprocess.Popen([program, "--csv"], stdin=stdin, stdout=stdout)
        _, status, usage = os.wait4(child.pid, 0)
        elapsed = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    return elapsed, usage.ru_utime + usage.ru_stime, usage.ru_maxrss, code


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    program = sys.argv[1]
    sizes = [int(n) for n in sys.argv[2:]] or [100_000, 1_000_000]
    with tempfile.TemporaryDirectory() as work:
        for rows, (name, dialect) in ((r, d) for r in sizes for d in DIALECTS.items()):
            path = os.path.join(work, f"{rows}.csv")
            generate(path, rows, dialect)
            size = os.path.getsize(path)
            best = cpu = None
            for _ in range(3):
                elapsed, used, rss, code = run(program, path)
                if code not in (0, 1):
                    sys.exit(f"{program} --csv exited with {code}")
                best = min(best or elapsed, elapsed)
                cpu = min(cpu or used, used)
            # The CPU time says what a busy machine's wall clock hides.
            print(f"{grouped(rows):>9} rows, {name:<16} ({size / 1e6:.1f} MB): best of 3 {best:.3f} s, "
                  f"{grouped(rows / best)} rows/s; CPU {cpu:.3f} s, {grouped(rows / cpu)} rows/s; peak RSS {rss} kB")

if __name__ == "__main__":
    main()
