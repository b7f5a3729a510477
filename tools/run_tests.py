#!/usr/bin/env python3
"""Runs a GoogleTest program in one shard for each processor, and sums up. Further arguments go to it."""

import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

SHARDS = os.cpu_count() or 1


def run_shard(index):
    environment = {**os.environ, "GTEST_TOTAL_SHARDS": str(SHARDS), "GTEST_SHARD_INDEX": str(index)}
    return subprocess.run(
        sys.argv[1:], env=environment, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace"
    )


def main():
    passed = failed = 0
    with ThreadPoolExecutor(SHARDS) as pool:
        for shard in pool.map(run_shard, range(SHARDS)):
            passed += len(re.findall(r"^\[       OK \]", shard.stdout, re.MULTILINE))
            if shard.returncode != 0:
                print(re.sub(r"^\[ RUN      \].*\n\[       OK \].*\n", "", shard.stdout, flags=re.MULTILINE))
                # A shard that crashed has reported no failure of its own.
                failed += max(len(re.findall(r"^\[  FAILED  \].* ms\)$", shard.stdout, re.MULTILINE)), 1)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed or not passed else 0


if __name__ == "__main__":
    sys.exit(main())
