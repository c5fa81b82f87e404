#!/usr/bin/python3
"""A dock panel across the top of the X screen that reserves HEIGHT pixels, as a desktop's
panel does, for as long as it runs. Usage: top_panel.py HEIGHT"""
import sys
import time

from Xlib import Xatom, Xutil, display


def main():
    height = int(sys.argv[1])
    server = display.Display()
    screen = server.screen()
    width = screen.width_in_pixels
    panel = screen.root.create_window(0, 0, width, height, 0, screen.root_depth,
                                      background_pixel=0x336699)
    atom = server.intern_atom
    panel.change_property(atom('_NET_WM_WINDOW_TYPE'), Xatom.ATOM, 32,
                          [atom('_NET_WM_WINDOW_TYPE_DOCK')])
    panel.change_property(atom('_NET_WM_STRUT'), Xatom.CARDINAL, 32, [0, 0, height, 0])
    panel.change_property(atom('_NET_WM_STRUT_PARTIAL'), Xatom.CARDINAL, 32,
                          [0, 0, height, 0, 0, 0, 0, 0, 0, width - 1, 0, 0])
    panel.set_wm_name('panel')
    panel.set_wm_normal_hints(flags=Xutil.USPosition | Xutil.PPosition, x=0, y=0)
    panel.map()
    server.flush()
    while True:
        time.sleep(3600)


main()
