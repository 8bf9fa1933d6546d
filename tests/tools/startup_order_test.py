#!/usr/bin/python3
"""The release link's start-up order, in a small project built as the client's link is."""
import importlib.util
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path
from unittest import mock

sys.dont_write_bytecode = True
ROOT = Path(__file__).resolve().parents[2]

PROJECT = f"""
cmake_minimum_required(VERSION 3.25)
project(Ordered LANGUAGES CXX)
include({ROOT}/cmake/compile.cmake)
add_executable(ordered main.cpp)
quellin_startup_order(ordered)
"""


class StartupOrderTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        (self.root / "cmake").mkdir()
        (self.root / "cmake/pch.h").write_text("")
        (self.root / "CMakeLists.txt").write_text(PROJECT)
        (self.root / "main.cpp").write_text("void Later() {}\nint main() { Later(); }\n")
        self.order = self.root / "cmake/startup-order.txt"
        self.build = self.root / "build"

    def configure(self, flavour="release"):
        subprocess.run(["cmake", "-S", self.root, "-B", self.build, "-G", "Ninja", "-DCMAKE_CXX_COMPILER=clang++-19",
                        f"-DQUELLIN_FLAVOUR={flavour}"], check=True, capture_output=True)

    def link(self):
        done = subprocess.run(["ninja", "-C", self.build, "ordered"], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertTrue((self.build / "ordered").exists())

    def test_an_order_that_is_stale_empty_or_gone_never_breaks_the_link(self):
        self.order.write_text("# a comment\nmain\n_Z9Laterv\nmain\nNoSuchFunction\n\n")
        self.configure()
        self.link()
        for text in ["", "NoSuchFunction\n"]:
            with self.subTest(text=text):
                self.order.write_text(text)
                self.link()
        # A checkout from before the file was made, in a folder configured with it.
        self.order.unlink()
        self.link()

    def test_a_new_order_links_the_program_again(self):
        self.order.write_text("main\n")
        self.configure()
        self.link()
        before = (self.build / "ordered").stat().st_mtime_ns
        self.order.write_text("_Z5Laterv\nmain\n")
        self.link()
        self.assertGreater((self.build / "ordered").stat().st_mtime_ns, before)

    def test_a_folder_configured_before_the_order_was_recorded_links_with_it_once_it_is(self):
        self.configure()
        self.link()
        self.order.write_text("main\n")
        self.link()
        commands = subprocess.run(["ninja", "-C", self.build, "-t", "commands", "ordered"], capture_output=True,
                                  text=True, check=True).stdout
        self.assertIn(f"--symbol-ordering-file={self.order}", commands)

    # Only a release link takes the order: another folder is not configured again as the order's folder changes.
    def test_a_folder_of_another_flavour_does_not_configure_again_for_the_order(self):
        for flavour in ["debug", "sanitize"]:
            with self.subTest(flavour=flavour):
                shutil.rmtree(self.build, ignore_errors=True)
                self.order.unlink(missing_ok=True)
                self.configure(flavour)
                self.link()
                self.order.write_text("main\n")
                self.assertNotIn("Re-running CMake", self.ninja())

    def ninja(self):
        done = subprocess.run(["ninja", "-C", self.build, "ordered"], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        return done.stdout


class RecordTest(unittest.TestCase):
    def setUp(self):
        # Run where an interrupt is ignored, as a script's background job is, the recording would never hear one.
        previous = signal.signal(signal.SIGINT, signal.default_int_handler)
        self.addCleanup(signal.signal, signal.SIGINT, previous)

    def test_interrupted_while_the_servers_start_it_stops_them(self):
        folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        practice, started = folder / "practice", folder / "started"
        practice.write_text(f"#!/bin/sh\necho $$ > {started}\nexec sleep 600\n")  # never ready
        practice.chmod(0o755)
        # A build folder whose client is built already.
        build = folder / "build"
        build.mkdir()
        (build / "build.ninja").write_text("build quellin: phony\n")
        (build / "quellin").symlink_to("/bin/true")
        record = subprocess.Popen([sys.executable, ROOT / "tools/startup-order/record.py", "--build", build,
                                   "--practice", practice, "--out", folder / "order.txt"], stderr=subprocess.DEVNULL)
        self.addCleanup(record.kill)
        while not started.exists() or not started.read_text().strip():
            self.assertIsNone(record.poll(), "the recording ended before it started the servers")
            time.sleep(0.05)
        servers = int(started.read_text())
        self.addCleanup(lambda: subprocess.run(["kill", "-9", str(servers)], stderr=subprocess.DEVNULL))
        record.send_signal(signal.SIGINT)
        self.assertNotEqual(record.wait(30), 0)
        try:
            os.kill(servers, 0)
            self.fail("the practice servers outlived the recording")
        except ProcessLookupError:
            pass

    def test_an_interrupt_the_moment_the_servers_start_stops_them(self):
        spec = importlib.util.spec_from_file_location("record", ROOT / "tools/startup-order/record.py")
        record = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(record)
        folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        practice = folder / "practice"
        practice.write_text("#!/bin/sh\nexec sleep 600\n")  # never ready
        practice.chmod(0o755)
        real, started = subprocess.Popen, []

        def start_then_interrupt(*args, **kwargs):  # the interrupt lands as the servers' start returns
            started.append(real(*args, **kwargs))
            self.addCleanup(started[-1].kill)
            os.kill(os.getpid(), signal.SIGINT)
            return started[-1]

        with mock.patch.object(record.subprocess, "Popen", start_then_interrupt), self.assertRaises(KeyboardInterrupt):
            record.start_servers(practice, folder)
        self.assertIsNotNone(started[0].poll(), "the practice servers outlived the interrupt")


if __name__ == "__main__":
    if not shutil.which("clang++-19"):
        sys.exit("clang++-19 is missing: ./dev installs it")
    unittest.main()
