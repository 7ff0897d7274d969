' KxCorelDRAW2 macro project (X4): the plug-in's commands are served by its core library.
