"""Makes the autograder bundle with scripts/autograder-bundle and runs it as
an autograder would, in a folder tree under a temporary root: setup.sh with
apt-get stood in by a script that unpacks the package, then run_autograder
on one submission after another, reading the results.json each leaves."""
import json
import os
import stat
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

source, build = Path(sys.argv[1]), Path(sys.argv[2])
bundle_script = source / "scripts" / "autograder-bundle"
grading = source / "docs" / "grading"
submissions = grading / "submissions"
ANNA = (submissions / "anna.mt").read_bytes()
BORIS = (submissions / "boris.mt").read_bytes()

# apt-get as setup.sh calls it: a line per call in a log, and each package
# installed unpacked into the root's system folder.
FAKE_APT = """#!/bin/sh
echo "$*" >> "$AUTOGRADER_ROOT/apt.log"
[ "$1" = install ] || exit 0
for word; do case $word in *.deb) dpkg-deb -x "$word" "$AUTOGRADER_ROOT/system" ;; esac; done
"""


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
    made = run([bundle_script, "--build", build, "--output", output, grading / "add1.suite"])
    check(made.returncode == 0, "autograder-bundle failed:", made.stderr.decode())
    check(sorted(os.listdir(output.parent)) == ["add1.zip"], "beside the bundle:", os.listdir(output.parent))
    with zipfile.ZipFile(output) as zipped:
        entries = {info.filename: info.external_attr >> 16 for info in zipped.infolist() if not info.is_dir()}
    packages = [name for name in entries if name.startswith("turing_") and name.endswith(".deb")]
    check(len(packages) == 1 and sorted(entries) == sorted(["setup.sh", "run_autograder", "suite/add1.suite",
                                                            packages[0]]), "the bundle holds", sorted(entries))
    for script in ("setup.sh", "run_autograder"):
        check(entries[script] & 0o111 == 0o111, script, "is not executable in the zip:", oct(entries[script]))
    return output, packages[0]


def install(bundle, package, root, env):
    unpack(bundle, root / "source")
    bin_folder = root.parent / "bin"
    bin_folder.mkdir()
    (bin_folder / "apt-get").write_text(FAKE_APT)
    (bin_folder / "apt-get").chmod(0o755)
    setup = run([root / "source" / "setup.sh"], env=env)
    check(setup.returncode == 0, "setup.sh failed:", setup.stderr.decode())
    log = (root / "apt.log").read_text().splitlines()
    check(log[-1] == "install -y --no-install-recommends %s" % (root / "source" / package), "apt-get calls:", log)
    check((root / "system" / "usr" / "bin" / "turing-run").is_file(), "setup.sh installed no turing-run")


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
    ("named as a program, holding none", {"lab3.MT.txt": b"my answer is 42\n"}, 0,
     "lab3.MT.txt: 0 of 5 cases passed", [FAILED] * 5),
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
    graded = run([root / "source" / "run_autograder"], env=env, cwd="/")
    check(graded.returncode == 0, name, ": run_autograder failed:", graded.stderr.decode())
    check(os.listdir(results) == ["results.json"], name, ": the results folder holds", os.listdir(results))
    return json.loads((results / "results.json").read_bytes())


def main():
    with tempfile.TemporaryDirectory() as folder:
        tmp = Path(folder)
        bundle, package = make_bundle(tmp)
        root = tmp / "autograder"
        env = dict(os.environ, AUTOGRADER_ROOT=str(root),
                   PATH="%s:%s:%s" % (tmp / "bin", root / "system" / "usr" / "bin", os.environ["PATH"]))
        install(bundle, package, root, env)

        for name, files, score, output, statuses in SUBMISSIONS:
            results = grade(name, files, root, env)
            check(results["score"] == score, name, ": score", results["score"], "not", score)
            check(results["output"].startswith(output), name, ": output", repr(results["output"]))
            found = [test["status"] for test in results["tests"]] if "tests" in results else None
            check(found == statuses, name, ": statuses", found, "not", statuses)
            if name.startswith("named as a program"):
                check(all(t["output"].startswith("load: lab3.MT.txt:") for t in results["tests"]), results)

        runner_failure(tmp, root, env)
        bundle_failures(tmp, root / "source" / package)
    print("ok: bundle made, installed and run on %d submissions" % len(SUBMISSIONS))


def runner_failure(tmp, root, env):
    """turing-run failing (here one that dies halfway through its output)
    leaves no results.json, so the run shows as failed rather than as 0."""
    broken = tmp / "broken"
    broken.mkdir()
    (broken / "turing-run").write_text('#!/bin/sh\necho \'{"score": \'\nexit 1\n')
    (broken / "turing-run").chmod(0o755)
    env = dict(env, PATH="%s:%s" % (broken, env["PATH"]))
    empty_submission_and_results(root)
    (root / "submission" / "anna.mt").write_bytes(ANNA)
    graded = run([root / "source" / "run_autograder"], env=env, cwd="/")
    check(graded.returncode == 1, "a failing turing-run: run_autograder exit status", graded.returncode)
    check(os.listdir(root / "results") == [], "a failing turing-run left", os.listdir(root / "results"))


def bundle_failures(tmp, package):
    """A suite or package the bundle cannot take: a message, status 1 and no zip."""
    bad_suite = tmp / "bad.suite"
    bad_suite.write_bytes("1011\t1100\thead=ab\n".encode())
    for name, arguments, message in [
        ("a suite turing-run refuses", ["--package", package, bad_suite], b"bad.suite:1: head= needs one symbol"),
        ("a missing suite", ["--package", package, tmp / "missing.suite"], b"missing.suite is no suite file"),
        ("a missing package", ["--package", tmp / "missing.deb", grading / "add1.suite"], b"missing.deb is no package"),
    ]:
        output = tmp / "failed" / "bundle.zip"
        output.parent.mkdir(exist_ok=True)
        made = run([bundle_script, "--output", output, *arguments])
        check(made.returncode == 1 and message in made.stderr, name, ":", made.returncode, made.stderr)
        check(os.listdir(output.parent) == [], name, ": left", os.listdir(output.parent))


main()
