"""Makes the autograder bundle with scripts/autograder-bundle and runs it as
an autograder would, in a folder tree under a temporary root: setup.sh,
then run_autograder on one submission after another, reading the
results.json each leaves. With --debian11 it runs the bundle instead inside
a Debian 11 root (glibc 2.31, older than the images autograders use), made
once by debootstrap and kept in the build folder; exit status 77 (skipped)
when no root can be made here."""
import json
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

source, build = Path(sys.argv[1]), Path(sys.argv[2])
# The static runner's build, kept between runs so only changed sources are built again.
static_build = build / "static-runner"
bundle_script = source / "scripts" / "autograder-bundle"
grading = source / "docs" / "grading"
submissions = grading / "submissions"
ANNA = (submissions / "anna.mt").read_bytes()
BORIS = (submissions / "boris.mt").read_bytes()

def run(command, **kwargs):
    return subprocess.run([str(part) for part in command], capture_output=True, check=False, **kwargs)


def check(condition, *what):
    if not condition:
        sys.exit("FAIL: " + " ".join(str(part) for part in what))


def unpack(archive, folder):
    """As unzip does, with the modes the zip holds."""
    with zipfile.ZipFile(archive) as zipped:
        for info in zipped.infolist():
            path = Path(zipped.extract(info, folder))
            mode = info.external_attr >> 16
            if mode and not info.is_dir():
                path.chmod(stat.S_IMODE(mode))


def make_bundle(tmp):
    output = tmp / "out" / "add1.zip"
    output.parent.mkdir()
    made = run([bundle_script, "--build", static_build, "--output", output, grading / "add1.suite"])
    check(made.returncode == 0, "autograder-bundle failed:", made.stderr.decode())
    check(sorted(os.listdir(output.parent)) == ["add1.zip"], "beside the bundle:", os.listdir(output.parent))
    with zipfile.ZipFile(output) as zipped:
        entries = {info.filename: info.external_attr >> 16 for info in zipped.infolist() if not info.is_dir()}
    check(sorted(entries) == ["run_autograder", "setup.sh", "suite/add1.suite", "turing-run"],
          "the bundle holds", sorted(entries))
    for program in ("setup.sh", "run_autograder", "turing-run"):
        check(entries[program] & 0o111 == 0o111, program, "is not executable in the zip:", oct(entries[program]))
    return output


def install(bundle, root, env):
    unpack(bundle, root / "source")
    setup = run([root / "source" / "setup.sh"], env=env)
    check(setup.returncode == 0, "setup.sh failed:", setup.stderr.decode())


# A submission's files; then the score, the start of the output line and the
# status of each case (None: no cases, the submission was not graded).
FAILED, PASSED = "failed", "passed"
SUBMISSIONS = [
    ("right", {"anna.mt": ANNA}, 6, "anna.mt: 5 of 5 cases passed, 6 of 6 points", [PASSED] * 5),
    ("wrong", {"boris.mt": BORIS}, 3, "boris.mt: 2 of 5 cases passed, 3 of 6 points",
     [FAILED, PASSED, PASSED, FAILED, FAILED]),
    ("in a folder, beside a note, a hidden file and a Mac's resource forks",
     {"lab3/anna.mt": ANNA, "README.txt": b"my answer\n", "lab3/.anna.mt.swp": b"x",
      "__MACOSX/lab3/._anna.mt": b"\0\5\26\7"},
     6, "lab3/anna.mt: 5 of 5 cases passed", [PASSED] * 5),
    # A program that does not load is one failed test, not one per case.
    ("named as a program, holding none", {"lab3.MT.txt": b"my answer is 42\n"}, 0,
     "lab3.MT.txt: 0 of 5 cases passed", [FAILED]),
    ("no program file", {"answer.txt": ANNA, b"we\"i\\rd\nname\xff.txt": b""}, 0,
     "No program file in the submission: a program file's name ends in .mt or .mt.txt. "
     "Found: answer.txt, we\"i\\rd?name.txt.", None),
    ("two program files", {"a.mt": ANNA, "sub/b.mt": BORIS}, 0,
     "The submission holds 2 program files (a.mt, sub/b.mt); hand in exactly one.", None),
]


def empty_submission_and_results(root):
    for folder in (root / "submission", root / "results"):
        subprocess.run(["rm", "-rf", str(folder)], check=True)
        folder.mkdir()


def grade(name, files, root, env):
    submission, results = root / "submission", root / "results"
    empty_submission_and_results(root)
    for path, content in files.items():
        target = os.path.join(os.fsencode(submission), os.fsencode(path))
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as out:
            out.write(content)
        if content.startswith(b"#!"):
            os.chmod(target, 0o755)
    graded = run([root / "source" / "run_autograder"], env=env, cwd="/")
    check(graded.returncode == 0, name, ": run_autograder failed:", graded.stderr.decode())
    check(os.listdir(results) == ["results.json"], name, ": the results folder holds", os.listdir(results))
    return json.loads((results / "results.json").read_bytes())


def check_results(name, results, score, output, statuses):
    check(results["score"] == score, name, ": score", results["score"], "not", score)
    check(results["output"].startswith(output), name, ": output", repr(results["output"]))
    found = [test["status"] for test in results["tests"]] if "tests" in results else None
    check(found == statuses, name, ": statuses", found, "not", statuses)


# A turing-run of the student's own, on PATH and in the submission, that
# would give full marks; the bundle never calls it.
IMPOSTOR = b'#!/bin/sh\necho \'{"score": 100}\'\n'


def main():
    with tempfile.TemporaryDirectory() as folder:
        tmp = Path(folder)
        bundle = make_bundle(tmp)
        root = tmp / "autograder"
        env = dict(os.environ, AUTOGRADER_ROOT=str(root), PATH=".:%s" % os.environ["PATH"])
        install(bundle, root, env)

        for name, files, score, output, statuses in SUBMISSIONS + [
                ("with a turing-run of its own", {"anna.mt": BORIS, "turing-run": IMPOSTOR}, 3,
                 "anna.mt: 2 of 5 cases passed", [FAILED, PASSED, PASSED, FAILED, FAILED])]:
            results = grade(name, files, root, env)
            check_results(name, results, score, output, statuses)
            if name.startswith("named as a program"):
                check(results["tests"][0]["output"].startswith("load: lab3.MT.txt:"), results)
                check(results["tests"][0]["max_score"] == 6, results)

        runner_failure(root, env)
        bundle_failures(tmp)
        bundle_warnings(tmp)
    print("ok: bundle made, installed and run on %d submissions" % (len(SUBMISSIONS) + 1))


def runner_failure(root, env):
    """turing-run failing (here one that dies halfway through its output)
    leaves no results.json, so the run shows as failed rather than as 0."""
    runner = root / "source" / "turing-run"
    runner.unlink()
    runner.write_text('#!/bin/sh\necho \'{"score": \'\nexit 1\n')
    runner.chmod(0o755)
    empty_submission_and_results(root)
    (root / "submission" / "anna.mt").write_bytes(ANNA)
    graded = run([root / "source" / "run_autograder"], env=env, cwd="/")
    check(graded.returncode == 1, "a failing turing-run: run_autograder exit status", graded.returncode)
    check(os.listdir(root / "results") == [], "a failing turing-run left", os.listdir(root / "results"))


def bundle_failures(tmp):
    """A suite or runner the bundle cannot take: a message, status 1 and no zip."""
    bad_suite = tmp / "bad.suite"
    bad_suite.write_bytes("1011\t1100\thead=ab\n".encode())
    static = static_build / "tools" / "turing-run"
    for name, arguments, message in [
        ("a suite turing-run refuses", ["--runner", static, bad_suite], b"bad.suite:1: head= needs one symbol"),
        ("a missing suite", ["--runner", static, tmp / "missing.suite"], b"missing.suite is no suite file"),
        ("a missing runner", ["--runner", tmp / "missing", grading / "add1.suite"], b"missing is no turing-run"),
        ("a dynamically linked runner", ["--runner", build / "tools" / "turing-run", grading / "add1.suite"],
         b"is not statically linked"),
    ]:
        output = tmp / "failed" / "bundle.zip"
        output.parent.mkdir(exist_ok=True)
        made = run([bundle_script, "--output", output, *arguments])
        check(made.returncode == 1 and message in made.stderr, name, ":", made.returncode, made.stderr)
        check(os.listdir(output.parent) == [], name, ": left", os.listdir(output.parent))


def bundle_warnings(tmp):
    """The suite's own warnings reach the teacher; none weighs its letters
    against a program the bundle will never grade."""
    suite = tmp / "letters.suite"
    suite.write_bytes("1\tY\n1 \t1\n".encode())
    output = tmp / "letters.zip"
    made = run([bundle_script, "--runner", static_build / "tools" / "turing-run", "--output", output, suite])
    check(made.returncode == 0, "a suite with warnings:", made.returncode, made.stderr)
    check(b"letters.suite:2:2: warning: the input ends in a space" in made.stderr, "its warning:", made.stderr)
    check(b"no program writes" not in made.stderr, "a lint against no graded program:", made.stderr)


def on_debian11():
    """The bundle set up and run inside a Debian 11 root, by chroot."""
    if os.geteuid() != 0 or not shutil.which("debootstrap"):
        print("skipped: making a Debian 11 root needs root and debootstrap")
        sys.exit(77)
    system = build / "debian11-root"
    if not (system / "usr" / "bin" / "awk").exists():
        subprocess.run(["rm", "-rf", str(system)], check=True)
        made = run(["debootstrap", "--variant=minbase", "bullseye", system, "http://deb.debian.org/debian"])
        if made.returncode != 0:
            print("skipped: debootstrap could not make a Debian 11 root:", made.stdout.decode()[-500:])
            sys.exit(77)
    libc = run(["chroot", system, "/usr/bin/ldd", "--version"]).stdout.decode().splitlines()[0]
    check(libc.endswith(" 2.31"), "the root's C library:", libc)
    with tempfile.TemporaryDirectory() as folder:
        bundle = make_bundle(Path(folder))
        root = system / "autograder"
        subprocess.run(["rm", "-rf", str(root)], check=True)
        unpack(bundle, root / "source")
        setup = run(["chroot", system, "/autograder/source/setup.sh"])
        check(setup.returncode == 0, "setup.sh in Debian 11:", setup.stderr.decode())
        for name, files, score, output, statuses in SUBMISSIONS[:2]:
            empty_submission_and_results(root)
            for path, content in files.items():
                (root / "submission" / path).write_bytes(content)
            graded = run(["chroot", system, "/autograder/source/run_autograder"])
            check(graded.returncode == 0, name, "in Debian 11: run_autograder failed:", graded.stderr.decode())
            check_results(name, json.loads((root / "results" / "results.json").read_bytes()), score, output,
                          statuses)
    print("ok: the bundle set up and graded in Debian 11 (%s)" % libc)


if sys.argv[3:] == ["--debian11"]:
    on_debian11()
else:
    main()
