"""Reads turing-run's JUnit XML and results.json for docs/grading the way
their consumers do: the XML through a JUnit parser, the JSON by the keys and
types an autograder's results.json must have."""
import json
import os
import subprocess
import sys
import tempfile

from junitparser import Failure, JUnitXml

turing_run, grading = sys.argv[1], sys.argv[2]


def report(fmt, *programs):
    run = subprocess.run([turing_run, "--suite", "add1.suite", "--format", fmt, *programs],
                         cwd=grading, capture_output=True, check=False)
    assert run.returncode == 3, (run.returncode, run.stderr)
    return run.stdout


def check_junit():
    xml = JUnitXml.fromstring(report("junit", "submissions"))
    passed = {}
    for suite in xml:
        cases = list(suite)
        assert suite.tests == len(cases) == 5, (suite.name, suite.tests)
        failed = [case for case in cases if not case.is_passed]
        assert suite.failures == len(failed), (suite.name, suite.failures)
        for case in failed:
            (failure,) = case.result
            assert isinstance(failure, Failure) and failure.message.startswith(failure.type + ": "), failure.message
            assert case.classname == suite.name
        passed[suite.name] = len(cases) - len(failed)
    assert passed == {"submissions/anna.mt": 5, "submissions/boris.mt": 2, "submissions/dima.mt": 0,
                      "submissions/gleb.mt": 3, "submissions/vera.mt": 0}, passed
    boris = next(s for s in xml if s.name == "submissions/boris.mt")
    first = next(iter(boris))
    assert first.name == "case 1: 1011", first.name
    assert first.result[0].message == ("tape: expected a halt, tape '1100'; found a halt, tape '1[0]00', "
                                       "state 0, head '0', 11 steps"), first.result[0].message


def check_junit_names():
    """Names holding what XML 1.0 cannot hold or tells against parse, each such
    character's bytes shown as \\xNN; the rest of the name stays as it is."""
    names = {
        "a\ufffe.mt": "a\\xEF\\xBF\\xBE.mt",
        "b\uffff.mt": "b\\xEF\\xBF\\xBF.mt",
        "c\ufdd0.mt": "c\\xEF\\xB7\\x90.mt",
        "d\U0001fffe.mt": "d\\xF0\\x9F\\xBF\\xBE.mt",
        "e\x01\x1b.mt": "e\\x01\\x1B.mt",
        "f\x85.mt": "f\\xC2\\x85.mt",
        "g\u0416.mt": "g\u0416.mt",
    }
    with open(os.path.join(grading, "submissions", "anna.mt"), "rb") as f:
        program = f.read()
    with tempfile.TemporaryDirectory() as folder:
        for name in names:
            with open(os.path.join(folder.encode(), name.encode()), "wb") as f:
                f.write(program)
        run = subprocess.run([turing_run, "--suite", os.path.join(grading, "add1.suite"), "--format", "junit",
                              *sorted(names)], cwd=folder, capture_output=True, check=False)
    assert run.returncode == 0, (run.returncode, run.stderr)
    shown = sorted(suite.name for suite in JUnitXml.fromstring(run.stdout))
    assert shown == sorted(names.values()), shown


def check_results_json():
    results = json.loads(report("gradescope", "submissions/gleb.mt"))
    assert set(results) == {"score", "output", "tests"}, results.keys()
    assert isinstance(results["output"], str)
    for test in results["tests"]:
        assert set(test) == {"name", "score", "max_score", "status", "output"}, test
        assert all(isinstance(test[key], str) for key in ("name", "status", "output")), test
        assert isinstance(test["score"], int) and isinstance(test["max_score"], int), test
        assert test["status"] in ("passed", "failed") and test["score"] <= test["max_score"], test
    assert results["score"] == sum(test["score"] for test in results["tests"]) == 3, results["score"]


check_junit()
check_junit_names()
check_results_json()
print("JUnit XML and results.json of docs/grading read as their consumers read them")
