"""Debian's headless Chromium driven through chromium-driver and
python3-selenium, for the tests of the pages the tools write: a fresh
profile each time, nothing fetched from the network, a window of a given
size, and the browser's console (where Chromium reports what a page's
Content-Security-Policy refused) kept for the test to read.
"""
import os
import shutil
import tempfile
import time
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

CHROMIUM = "/usr/bin/chromium"
DRIVER = "/usr/bin/chromedriver"


def file_url(path, fragment="", query=""):
    url = "file://" + urllib.parse.quote(os.path.abspath(path))
    if query:
        url += "?" + query
    if fragment:
        url += "#" + fragment
    return url


class Browser:
    """One headless Chromium; use it as a context manager."""

    def __init__(self, width=1366, height=900):
        self.profile = tempfile.mkdtemp(prefix="page-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in ("--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--user-data-dir=" + self.profile,
                     "--window-size=%d,%d" % (width, height), "--hide-scrollbars", "--force-device-scale-factor=1"):
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        # Downloads (a page's exported file) land in the profile's folder.
        self.downloads = os.path.join(self.profile, "downloads")
        os.makedirs(self.downloads)
        options.add_experimental_option("prefs", {"download.default_directory": self.downloads,
                                                  "download.prompt_for_download": False})
        try:
            self.driver = webdriver.Chrome(service=Service(DRIVER), options=options)
        except Exception:
            shutil.rmtree(self.profile, ignore_errors=True)
            raise
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": self.downloads})
        self.console = []

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def open(self, url, ready=True):
        """Opens url and waits until the page's script has run to its end
        (the body's data-ready), or until the page has loaded."""
        self.driver.get(url)
        if ready:
            WebDriverWait(self.driver, 30).until(
                lambda d: d.execute_script("return document.readyState === 'complete' && "
                                           "document.body !== null && document.body.dataset.ready === 'yes'"))
        self.read_console()

    def read_console(self):
        """The console's messages since the last reading, also kept in
        self.console."""
        got = [m["message"] for m in self.driver.get_log("browser")]
        self.console += got
        return got

    def run(self, script, *args):
        return self.driver.execute_script(script, *args)

    def screenshot(self, path, fragment=None):
        """A picture of the window; with a fragment, scrolled to the
        element it names once the page is complete and its pictures have
        loaded."""
        if fragment:
            self.run("""
                const e = document.getElementById(arguments[0]);
                if (e) e.scrollIntoView({block: "start"});""", fragment)
        self.wait_for_pictures()
        self.driver.save_screenshot(path)

    def wait_for_pictures(self, timeout=30):
        end = time.time() + timeout
        while time.time() < end:
            if self.run("return Array.from(document.images).every(i => i.complete)"):
                return
            time.sleep(0.1)
