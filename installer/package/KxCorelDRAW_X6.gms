' KxCorelDRAW2 macro project (X6): the plug-in's commands are served by its core library.
