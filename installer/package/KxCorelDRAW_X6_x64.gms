' KxCorelDRAW2 macro project (X6_x64): the plug-in's commands are served by its core library.
