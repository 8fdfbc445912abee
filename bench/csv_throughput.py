#!/usr/bin/env python3
"""Throughput and memory of `gosposhlina-duty --csv`.

Generates files of mixed statements (both courts, both payers, relief, several
demands, quoted notes with separators, about one bad row in a hundred), runs the
program on each with its output to /dev/null, and prints rows per second and
the program's peak resident memory. The memory must not grow with the file:
compare the 100 000 and the 1 000 000 rows. Each size is written in two
dialects: UTF-8 with ',' and LF, and as Excel saves it on a Russian system,
windows-1251 with ';', CRLF and the columns named in Russian.

With --payments the batch goes with a court's requisites and a company's: every
row with a duty gets its QR text and a payment order in a bank-client file
written beside the input; rows carry their own ОКТМО, КБК, purpose and payer
now and then, as a batch for several courts does.

With --interest every row is a money claim: a debt, its due date, the day of
computation, a few payments now and then, a penalty or the moratorium's
setting on some rows; the batch adds its interest, claim price and duty.

    bench/csv_throughput.py BUILD/gosposhlina-duty [--payments|--interest] [ROWS ...]   (default 100000 1000000)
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

# A court's and a company's requisites, from the tests' fixtures: no benchmark
# holds requisites of its own.
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "requisites")
PAYEE_FILE = os.path.join(FIXTURES, "court-block.txt")
PAYER_FILE = os.path.join(FIXTURES, "payer-organisation.txt")
PAYMENT_COLUMNS = ["oktmo", "kbk", "purpose", "payer_name", "payer_inn", "payer_address"]
OKTMOS = ["", "", "45382000", "70701000", "45701000000"]
PAYER_NAMES = ["", "Иванов Иван Иванович", "Петрова Анна Сергеевна", "Мамедов Руслан Мамед оглы"]


def payment_cells(rng, i):
    """The row's own ОКТМО, КБК, purpose and payer: empty cells often, as in a real batch."""
    oktmo = rng.choice(OKTMOS)
    kbk = "18210803010011050110" if rng.random() < 0.1 else ""
    purpose = f'Госпошлина по делу № 2-{i}/2026; истец "Ромашка"' if rng.random() < 0.5 else ""
    name = rng.choice(PAYER_NAMES)
    inn = "500100732259" if name and rng.random() < 0.5 else ""
    address = "300041, г. Тула, ул. Ленина, д. 1" if name else ""
    return [oktmo, kbk, purpose, name, inn, address]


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


def generate(path, rows, dialect, payments=False, seed=15):
    sep, line_end, quote_spaces = dialect["separator"], dialect["line_end"], dialect["quote_spaces"]

    def field(text):
        if sep in text or '"' in text or (quote_spaces and " " in text):
            return '"' + text.replace('"', '""') + '"'
        return text

    rng = random.Random(seed)
    with open(path, "w", encoding=dialect["encoding"], newline="") as out:
        out.write(dialect["header"] + (sep + sep.join(PAYMENT_COLUMNS) if payments else "") + line_end)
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
            extra = [field(cell) for cell in payment_cells(rng, i)] if payments else []
            out.write(sep.join([str(i), court, payer, relief, field(demands), note] + extra) + line_end)


CLAIM_DIALECTS = {
    "utf-8 ','": dict(separator=",", encoding="utf-8", line_end="\n", quote_spaces=True,
                      header="id,court,payer,debt,due,to,paid,penalty,moratorium,order"),
    "windows-1251 ';'": dict(separator=";", encoding="cp1251", line_end="\r\n", quote_spaces=False,
                             header="№;суд;плательщик;долг;срок;дата_расчёта;оплаты;неустойка;мораторий;приказ"),
}


def day(rng, first, last):
    """A day between two ordinals, as DD.MM.YYYY."""
    import datetime
    d = datetime.date.fromordinal(rng.randrange(first, last))
    return d, d.strftime("%d.%m.%Y")


def generate_claims(path, rows, dialect, seed=15):
    import datetime
    sep, line_end, quote_spaces = dialect["separator"], dialect["line_end"], dialect["quote_spaces"]

    def field(text):
        if sep in text or '"' in text or (quote_spaces and " " in text):
            return '"' + text.replace('"', '""') + '"'
        return text

    rng = random.Random(seed)
    first = datetime.date(2016, 8, 1).toordinal()
    last = datetime.date(2026, 10, 31).toordinal()
    with open(path, "w", encoding=dialect["encoding"], newline="") as out:
        out.write(dialect["header"] + line_end)
        for i in range(rows):
            court = "general" if rng.random() < 0.6 else "arbitration"
            payer = "individual" if rng.random() < 0.5 else "organisation"
            due, due_text = day(rng, first, last - 30)
            to, to_text = day(rng, due.toordinal() + 1, min(last, due.toordinal() + 1500))
            paid = []
            for _ in range(rng.choice([0, 0, 1, 2, 4])):
                when, when_text = day(rng, due.toordinal(), to.toordinal() + 1)
                paid.append(f"{when_text}={rng.randrange(100, 5000)},{rng.randrange(100):02d}")
            penalty = rng.choice(["", "", "", "", "0,1%", "1/300", "36%/year"])
            moratorium = rng.choice(["", "", "", "off"])
            order = "да" if rng.random() < 0.2 else ""
            debt = amount(rng) if rng.random() > 0.01 else "12x"
            out.write(sep.join([str(i), court, payer, field(debt), due_text, to_text, field(";".join(paid)),
                                penalty, moratorium, order]) + line_end)


def grouped(number):
    return f"{number:,.0f}".replace(",", " ")


def run(program, path, extra):
    with open(path, "rb") as stdin, open(os.devnull, "wb") as stdout:
        start = time.perf_counter()
        # Warnings (a bank name shortened for the QR code) go to stderr: not measured.
        child = subprocess.Popen([program, "--csv"] + extra, stdin=stdin, stdout=stdout, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
        elapsed = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    return elapsed, usage.ru_utime + usage.ru_stime, usage.ru_maxrss, code


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    program = sys.argv[1]
    payments = "--payments" in sys.argv[2:]
    interest = "--interest" in sys.argv[2:]
    sizes = [int(n) for n in sys.argv[2:] if not n.startswith("--")] or [100_000, 1_000_000]
    with tempfile.TemporaryDirectory() as work:
        extra = []
        orders = os.path.join(work, "orders.txt")
        if payments:
            extra = ["--payee", PAYEE_FILE, "--payer-requisites", PAYER_FILE, "--1c", orders, "--number", "1"]
        dialects = CLAIM_DIALECTS if interest else DIALECTS
        for rows, (name, dialect) in ((r, d) for r in sizes for d in dialects.items()):
            path = os.path.join(work, f"{rows}.csv")
            if interest:
                generate_claims(path, rows, dialect)
            else:
                generate(path, rows, dialect, payments)
            size = os.path.getsize(path)
            best = cpu = None
            for _ in range(3):
                elapsed, used, rss, code = run(program, path, extra)
                if code not in (0, 1):
                    sys.exit(f"{program} --csv exited with {code}")
                best = min(best or elapsed, elapsed)
                cpu = min(cpu or used, used)
            # The CPU time says what a busy machine's wall clock hides.
            orders_size = f"; orders file {os.path.getsize(orders) / 1e6:.0f} MB" if payments else ""
            print(f"{grouped(rows):>9} rows, {name:<16} ({size / 1e6:.1f} MB): best of 3 {best:.3f} s, "
                  f"{grouped(rows / best)} rows/s; CPU {cpu:.3f} s, {grouped(rows / cpu)} rows/s; peak RSS {rss} kB"
                  f"{orders_size}")

if __name__ == "__main__":
    main()
