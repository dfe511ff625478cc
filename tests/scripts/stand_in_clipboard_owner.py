#!/usr/bin/env python3
"""A program that takes the desktop's CLIPBOARD selection and answers every request for it badly.

Usage: stand_in_clipboard_owner.py MODE [SECONDS [SELECTION]]
  refuse    answers that it has nothing of the type asked for (as for an image copied elsewhere)
  silent    never answers
  incr      answers that the text comes in increments (INCR), then sends none
  oversize  answers with 1,000,004 bytes of text in one property
Prints "owned" once it owns CLIPBOARD (or SELECTION, such as PRIMARY) and "request TARGET" for
each request; ends after SECONDS (120 by default) or when another program takes the selection.
"""
import ctypes
import sys

sys.dont_write_bytecode = True  # nothing written beside the sources
from stand_in_x11 import Client, SELECTION_CLEAR, SELECTION_REQUEST

mode = sys.argv[1] if len(sys.argv) > 1 else ""
if mode not in ("refuse", "silent", "incr", "oversize"):
    sys.exit(__doc__)
seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 120.0
selection = sys.argv[3] if len(sys.argv) > 3 else "CLIPBOARD"

client = Client()
if not client.own(client.atom(selection)):
    sys.exit("could not take " + selection)
print("owned", flush=True)

for event in client.events(seconds):
    if event.type == SELECTION_CLEAR:
        print("lost", flush=True)
        break
    if event.type != SELECTION_REQUEST:
        continue
    request = event.request
    print("request " + client.atom_name(request.target), flush=True)
    if mode == "refuse":
        client.answer(request)
    elif mode == "incr":
        client.answer(request, client.atom("INCR"), 32, bytes(ctypes.c_long(4096)))
    elif mode == "oversize":
        client.answer(request, client.atom("UTF8_STRING"), 8, b"x" * 1000004)
