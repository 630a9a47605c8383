#!/usr/bin/env bash
# Runs the shared-names check on a small tree that breaks its rules ($2, a fixture of this folder)
# and passes only when the check fails there with exactly the offences listed beside the tree
# (expected.txt), so that a check that finds nothing, or the wrong thing, fails this test.
set -uo pipefail
check=$1 fixture=$2
found=$("$check" "$fixture")
status=$?
if [ "$status" -ne 1 ]; then
  echo "the check exited with $status on $fixture, expected 1"
  exit 1
fi
if ! diff <(echo "$found") "$fixture/expected.txt"; then
  echo "the check reported other offences than $fixture/expected.txt"
  exit 1
fi
