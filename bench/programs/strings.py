s = ""
for _ in range(@N@):
    s = s + "x"
print(len(s))
