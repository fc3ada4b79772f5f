"""A real lumora-server for one catalogue run: its own folder and database, the test clock
set to a fixed day, and the fixture's players, friends, levels and promotions."""

import json
import sqlite3
import subprocess
import time
import urllib.parse
import urllib.request

# Noon UTC of a fixed day: the top five and the time challenge are chosen by the day.
FIXED_DAY_SECONDS = 1798977600  # 2027-01-04 12:00 UTC


class Server:
    def __init__(self, executable, folder):
        self.database = folder / "server.sqlite"
        offset = FIXED_DAY_SECONDS - int(time.time())
        self.process = subprocess.Popen(
            [str(executable), "--listen", "127.0.0.1:0", "--database", f"sqlite:{self.database}",
             "--quiet", "--test-control", "--clock-offset", str(offset)],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = self.process.stdout.readline().strip()
        if not line.startswith("listening on http://"):
            self.stop()
            raise RuntimeError(f"lumora-server did not start: {line!r}")
        self.base = line[len("listening on "):]

    def environment(self):
        return {"LUMORA_API_BASE_ADDRESS": self.base + "/",
                "LUMORA_INVITATION_SITE": self.base,
                "LUMORA_PROMOTION_SERVER": self.base,
                "LUMORA_FACEBOOK_GRAPH_HOST": self.base}

    def post(self, path, body):
        data = body if isinstance(body, bytes) else body.encode()
        with urllib.request.urlopen(self.base + path, data=data, timeout=30) as reply:
            return reply.read().decode("utf-8", "replace")

    def call(self, function, fields):
        return json.loads(self.post("/androidv2_" + function, urllib.parse.urlencode(fields)))

    def level_string(self, level_id):
        return self.call("loop_get_specific_level", {"level_id": str(level_id)})["levels"][0][
            "level_string"]

    def publish(self, user_id, fullname, level_string):
        return self.call("loop_publish_level", {"user_id": user_id, "fullname": fullname,
                                                "level_string": level_string})["level_id"]

    def mark(self, user_id, level_id, what):
        self.call("loop_update_level", {"user_id": user_id, "level_id": str(level_id), what: "1"})

    def add_promotion(self, fields):
        self.post("/test/promotion", json.dumps(fields))

    def rename(self, user_id, name):
        """Sets the name on the player's levels (bytes, so that invalid UTF-8 can be one)."""
        with sqlite3.connect(self.database) as database:
            database.execute("UPDATE levels SET fullname = ? WHERE user_id = ?", (name, user_id))

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
